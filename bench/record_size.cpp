#include "record_size.h"

#include <string>
#include <vector>

namespace {

std::size_t HeapBytes(const std::string &text)
{
    // A string whose characters lie inside the object itself uses no heap (small strings).
    const char *object = reinterpret_cast<const char *>(&text);
    const bool inside = text.data() >= object && text.data() < object + sizeof text;
    return inside ? 0 : text.capacity() + 1;
}

} // namespace

std::size_t RecordsOwnBytes(const TRivers &rivers)
{
    std::size_t bytes = rivers.size() * sizeof(TRiver);
    for (const TRiver &river : rivers) {
        bytes += HeapBytes(river.Name) + HeapBytes(river.Outflow) + HeapBytes(river.Continent);
        bytes += river.Countries.size() * sizeof(std::string);
        for (const std::string &country : river.Countries)
            bytes += HeapBytes(country);
    }
    return bytes;
}
