#include "quiz/intervals.h"

#include <cstdlib>

namespace {

std::string Between(std::int32_t low, std::int32_t high, const std::string &separator)
{
    return "between " + FormatNumber(low, separator) + " and " + FormatNumber(high, separator);
}

std::string Over(std::int32_t low, const std::string &separator)
{
    return "over " + FormatNumber(low, separator);
}

std::string LessThan(std::int32_t high, const std::string &separator)
{
    return "less than " + FormatNumber(high, separator);
}

const std::array<std::int32_t, 13> &LengthRow(int row)
{
    return LengthBounds[row == 0 ? 0 : 1];
}

std::string TableInterval(const TIntervalBounds &bounds, std::int32_t value, const std::string &separator)
{
    const std::size_t last = bounds.size() - 1;
    if (value < bounds[0])
        return LessThan(bounds[0], separator);
    for (std::size_t k = 0; k + 1 < last; ++k) {
        if (bounds[k] <= value && value < bounds[k + 1])
            return Between(bounds[k], bounds[k + 1], separator);
    }
    if (bounds[last - 1] <= value && value < bounds[last])
        return Over(bounds[last - 1], separator);
    return std::string();
}

} // namespace

std::string FormatNumber(std::int32_t value, const std::string &separator)
{
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

void FillLengthList(TItemList &list, const std::string &unit, const std::string &separator)
{
    const auto &bounds = LengthRow(unit == "km" ? 0 : 1);
    list.Clear();
    for (std::size_t i = 0; i + 2 < bounds.size(); ++i)
        list.Add(Between(bounds[i], bounds[i + 1], separator));
    list.Add(Over(bounds[bounds.size() - 2], separator));
    list.SelectFirst();
}

void FillIntervalList(TItemList &list, const TIntervalBounds &bounds, const std::string &separator)
{
    list.Clear();
    list.Add(LessThan(bounds[0], separator));
    for (std::size_t k = 0; k + 2 < bounds.size(); ++k)
        list.Add(Between(bounds[k], bounds[k + 1], separator));
    list.Add(Over(bounds[bounds.size() - 2], separator));
    list.SelectFirst();
}

std::string LengthInterval(int row, std::int32_t length, const std::string &separator)
{
    const auto &bounds = LengthRow(row);
    const std::size_t last = bounds.size() - 1;
    for (std::size_t i = 0; i + 1 < last; ++i) {
        if (bounds[i] <= length && length < bounds[i + 1])
            return Between(bounds[i], bounds[i + 1], separator);
    }
    if (bounds[last - 1] <= length && length < bounds[last])
        return Over(bounds[last - 1], separator);
    return std::string();
}

std::string DrainageInterval(std::int32_t area, const std::string &separator)
{
    return TableInterval(DrainageBounds, area, separator);
}

std::string DischargeInterval(std::int32_t discharge, const std::string &separator)
{
    return TableInterval(DischargeBounds, discharge, separator);
}
