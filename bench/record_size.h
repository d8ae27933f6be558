#pragma once

#include "river_data/records.h"

#include <cstddef>

/// The bytes the records themselves occupy: the buffers of the vectors (capacity times element
/// size) and of every string that has outgrown its inline buffer (capacity plus terminator).
/// No allocator overhead: that is what the peak RSS is compared against.
std::size_t RecordsOwnBytes(const TRivers &rivers);
