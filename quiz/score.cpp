#include "quiz/score.h"

#include <cmath>

std::string FormatScoreCell(std::int32_t value, const std::string &suffix)
{
    std::string text = " " + std::to_string(value);
    if (value < 10)
        text = "  " + text;
    else if (value < 100)
        text = " " + text;
    if (suffix.empty())
        text = " " + text;
    else
        text += suffix;
    return text;
}

std::int32_t SuccessPercentage(std::int32_t correct, std::int32_t asked)
{
    if (asked <= 0)
        return 0;
    // Divide first, then multiply: 23 of 40 must give 57 (57.49999999999999), not 58.
    const double quotient = static_cast<double>(correct) / static_cast<double>(asked);
    return static_cast<std::int32_t>(std::nearbyint(quotient * 100.0));
}

TScoreCells ScoreCellsOf(std::int32_t asked, std::int32_t correct)
{
    return {FormatScoreCell(asked, ""), FormatScoreCell(correct, ""), FormatScoreCell(asked - correct, ""),
            FormatScoreCell(SuccessPercentage(correct, asked), "%")};
}
