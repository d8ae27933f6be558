#include "quiz/selection.h"

const std::array<const char *, 7> QuizTitles = {
    "", "River length", "Drainage area", "Average discharge", "River outflow", "Continent", "Drainage countries"};

namespace {

const std::string NoContinent = "--";

// The number of questions a list promises before missing values are taken off.
std::int32_t FixedCount(const TRivers &rivers, TRiverList list)
{
    switch (list) {
    case TRiverList::List25:
    case TRiverList::AS25:
    case TRiverList::NA:
    case TRiverList::SA:
        return 25;
    case TRiverList::List50:
    case TRiverList::AS50:
        return 50;
    case TRiverList::List100:
        return 100;
    case TRiverList::Full:
        return static_cast<std::int32_t>(rivers.size());
    case TRiverList::AF:
        return 23;
    case TRiverList::EU:
        return 22;
    }
    return 0;
}

// The part of the title that names the river list.
std::string ListPart(const std::string &filter)
{
    if (filter == NoContinent)
        return "World rivers";
    // The rule "continent name + n" would give "Europen".
    if (filter == "EU")
        return "European rivers";
    const int index = ContinentIndex(filter);
    if (index < 0)
        return filter + " rivers";
    return std::string(ContinentNames[index]) + "n rivers";
}

} // namespace

std::string ContinentFilterOf(TRiverList list)
{
    switch (list) {
    case TRiverList::AF:
        return "AF";
    case TRiverList::AS25:
    case TRiverList::AS50:
        return "AS";
    case TRiverList::EU:
        return "EU";
    case TRiverList::NA:
        return "NA";
    case TRiverList::SA:
        return "SA";
    default:
        return NoContinent;
    }
}

std::string TitleText(std::int32_t kind, const std::string &filter)
{
    const char *title = (kind >= 0 && kind < static_cast<std::int32_t>(QuizTitles.size())) ? QuizTitles[kind] : "";
    return "Orvana quiz: " + ListPart(filter) + " - " + title + ".";
}

std::int32_t CountAvailableRivers(const TRivers &rivers, std::int32_t kind, const std::string &filter,
                                  TRiverList checked)
{
    const std::int32_t fixed = FixedCount(rivers, checked);
    std::int32_t available = fixed;
    if (kind != KindDrainage && kind != KindDischarge)
        return available;
    std::int32_t matching = 0;
    for (const TRiver &river : rivers) {
        if (filter != NoContinent && river.Continent != filter)
            continue;
        ++matching;
        if (matching > fixed)
            continue;
        const std::int32_t value = kind == KindDrainage ? river.DrainageArea : river.Discharge;
        if (value == MissingValue)
            --available;
    }
    return available;
}

bool IsRiverExcluded(int position, const std::string &continent, const std::string &filter, TRiverList checked)
{
    if (checked == TRiverList::Full)
        return false;
    if ((checked == TRiverList::List25 && position >= 25) || (checked == TRiverList::List50 && position >= 50) ||
        (checked == TRiverList::List100 && position >= 100))
        return true;
    if (filter == NoContinent)
        return false;
    if (continent != filter)
        return true;
    return (checked == TRiverList::AS25 && position > 57) || (checked == TRiverList::AS50 && position > 136) ||
           (checked == TRiverList::NA && position > 155) || (checked == TRiverList::SA && position > 109);
}
