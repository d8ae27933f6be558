#include "river_data/data_error.h"

#include <utility>

TDataError::TDataError(const std::string &message, TErrorPlace place)
    : std::runtime_error(message), FullMessage(message), ErrorPlace(std::move(place))
{
}

TConversionError::TConversionError(const std::string &text)
    : TDataError("\"" + text + "\" is an invalid integer", {})
{
}

TCapacityError OutOfMemoryError(TErrorPlace place)
{
    return TCapacityError("not enough memory to load the file", std::move(place));
}

const char ByteOrderMarkNote[] =
    "the file starts with a UTF-8 byte-order mark, which is read as the first character of its first line";

std::string DescribePlace(const TErrorPlace &place)
{
    std::string description = place.Path;
    const auto add = [&](const char *label, int value) {
        if (value <= 0)
            return;
        if (!description.empty())
            description += ", ";
        description += label + std::to_string(value);
    };
    add("line ", place.Line);
    add("column ", place.Column);
    return description;
}
