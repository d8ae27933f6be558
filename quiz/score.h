#pragma once

#include <array>
#include <cstdint>
#include <string>

/// A score cell: the value right-aligned in five characters, the suffix (if any) last.
std::string FormatScoreCell(std::int32_t value, const std::string &suffix);

/// The success percentage: correct / asked in double precision, times 100, halves to even.
std::int32_t SuccessPercentage(std::int32_t correct, std::int32_t asked);

/// The four score texts: questions, correct, false, success; all empty before a quiz's first
/// answer.
using TScoreCells = std::array<std::string, 4>;

/// The score cells after the answers so far: asked, correct, false and the success percentage.
TScoreCells ScoreCellsOf(std::int32_t asked, std::int32_t correct);
