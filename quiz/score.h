#pragma once

#include <cstdint>
#include <string>

/// A score cell: the value right-aligned in five characters, the suffix (if any) last.
std::string FormatScoreCell(std::int32_t value, const std::string &suffix);

/// The success percentage: correct / asked in double precision, times 100, halves to even.
std::int32_t SuccessPercentage(std::int32_t correct, std::int32_t asked);
