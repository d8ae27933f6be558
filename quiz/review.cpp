#include "quiz/review.h"

#include "quiz/intervals.h"
#include "quiz/selection.h"
#include "river_data/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::string CountriesOrNone(const std::string &countries)
{
    return countries.empty() ? std::string("none") : countries;
}

const std::string Unknown = "unknown";

std::string Figure(std::int32_t value, const char *unit, const std::string &separator)
{
    if (value == MissingValue)
        return Unknown;
    // A no-break space keeps the figure and its unit on one line.
    return FormatNumber(value, separator) + "\u00A0" + unit;
}

std::string TextOrUnknown(const std::string &text)
{
    return text.empty() ? Unknown : text;
}

std::string Joined(const std::vector<std::string> &names)
{
    std::string joined;
    for (const std::string &name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return TextOrUnknown(joined);
}

/// "The map's line misses the upper 180 km and has a gap.", or nothing when it misses nothing.
std::string MissingText(const TMissingReaches &missing, bool miles, const std::string &separator)
{
    const auto reach = [&](int km) {
        constexpr double KmPerMile = 1.609344;
        return miles ? Figure(static_cast<std::int32_t>(std::lround(km / KmPerMile)), "mi", separator)
                     : Figure(km, "km", separator);
    };
    std::vector<std::string> parts;
    if (missing.UpperKm > 0)
        parts.push_back("misses the upper " + reach(missing.UpperKm));
    if (missing.LowerKm > 0)
        parts.push_back((parts.empty() ? "misses the lower " : "the lower ") + reach(missing.LowerKm));
    if (missing.Gap)
        parts.push_back("has a gap");
    if (parts.empty())
        return std::string();
    std::string text = "The map's line";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? " " : " and ") + parts[i];
    return text + ".";
}

// The names of a review field joined by ", "; the material's country names hold no comma.
std::vector<std::string> SplitNames(const std::string &joined)
{
    return joined.empty() ? std::vector<std::string>() : SplitText(joined, ", ");
}

bool Contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Listed(const std::vector<std::string> &names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

} // namespace

std::string VerdictWord(TVerdictKind verdict)
{
    switch (verdict) {
    case TVerdictKind::Correct:
        return "right";
    case TVerdictKind::CorrectAfterFolding:
        return "right apart from the spelling";
    case TVerdictKind::False:
        break;
    }
    return "false";
}

std::vector<std::size_t> MissedRivers(const TQuizReview &review)
{
    std::vector<std::size_t> missed;
    for (const TJudgedQuestion &question : review) {
        if (question.Verdict == TVerdictKind::False)
            missed.push_back(question.RiverPosition);
    }
    return missed;
}

std::string ReviewLine(int number, const TJudgedQuestion &question)
{
    std::string line = std::to_string(number) + ". " + question.RiverName + ": ";
    if (question.QuizKind == TQuizKind::Countries)
        line += "checked " + CountriesOrNone(question.Given) + "; correct countries " + CountriesOrNone(question.Correct);
    else
        // Quoted, so that an empty typed answer and a blank at its end can be seen.
        line += "answered \"" + question.Given + "\"; correct answer \"" + question.Correct + "\"";
    return line + " - " + VerdictWord(question.Verdict);
}

std::string ReviewText(const TQuizReview &review)
{
    std::string text;
    for (std::size_t i = 0; i < review.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += ReviewLine(static_cast<int>(i) + 1, review[i]);
    }
    return text;
}

std::string RiverFacts(const TRiver &river, const std::string &lengthUnit, const std::string &separator,
                       bool courseMissing, const TMissingReaches &missing)
{
    const bool miles = LengthRow(lengthUnit) == MileRow;
    const std::string continent = ContinentNameOf(river.Continent);
    std::string facts = river.Name;
    if (courseMissing)
        facts += " (" + NoCourseText + ")";
    facts += "\nLength " + Figure(miles ? river.LengthMi : river.LengthKm, miles ? "mi" : "km", separator);
    facts += ", drainage area " + Figure(river.DrainageArea, "km²", separator);
    facts += ", discharge " + Figure(river.Discharge, "m³/s", separator);
    facts += ", outflow " + TextOrUnknown(river.Outflow);
    facts += ", continent " + TextOrUnknown(continent.empty() ? river.Continent : continent) + ".";
    facts += "\nBasin countries: " + Joined(river.Countries) + ".";
    const std::string lacks = MissingText(missing, miles, separator);
    if (!lacks.empty())
        facts += "\n" + lacks;
    return facts;
}

TCountryAnswer CountryAnswerOf(const TJudgedQuestion &question, const TRiver &river)
{
    TCountryAnswer answer;
    if (question.QuizKind != TQuizKind::Countries)
        return answer;
    const std::vector<std::string> ticked = SplitNames(question.Given);
    for (const std::string &name : ticked) {
        if (!Contains(river.Countries, name))
            answer.WronglyTicked.push_back(name);
    }
    for (const std::string &name : SplitNames(question.Correct)) {
        if (!Contains(ticked, name))
            answer.Missed.push_back(name);
    }
    return answer;
}

std::string CountryAnswerText(const TCountryAnswer &answer)
{
    std::string text;
    if (!answer.WronglyTicked.empty())
        text = "You ticked " + Listed(answer.WronglyTicked) +
               (answer.WronglyTicked.size() == 1 ? ", which is not in the basin" : ", which are not in the basin");
    if (!answer.Missed.empty())
        text += (text.empty() ? "You missed " : "; you missed ") + Listed(answer.Missed);
    return text.empty() ? text : text + ".";
}
