#include "quiz/selection.h"

namespace {

// Indexed by the kind's number; entry 0 belongs to no quiz.
const std::array<const char *, 7> QuizTitles = {
    "", "River length", "Drainage area", "Average discharge", "River outflow", "Continent", "Drainage countries"};

// The number of questions a list promises before missing values are taken off.
std::int32_t FixedCount(const TRivers &rivers, TRiverList list)
{
    const std::int32_t count = RuleOf(list).FixedCount;
    return count == EveryRiver ? static_cast<std::int32_t>(rivers.size()) : count;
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

const TRiverListRule &RuleOf(TRiverList list)
{
    return RiverListRules[static_cast<std::size_t>(list)];
}

std::string ContinentFilterOf(TRiverList list)
{
    return RuleOf(list).Filter;
}

std::string TitleText(std::optional<TQuizKind> kind, const std::string &filter)
{
    const char *title = kind ? QuizTitles[static_cast<std::size_t>(*kind)] : QuizTitles[0];
    return "Orvana quiz: " + ListPart(filter) + " - " + title + ".";
}

std::int32_t CountAvailableRivers(const TRivers &rivers, std::optional<TQuizKind> kind, const std::string &filter,
                                  TRiverList checked)
{
    const std::int32_t fixed = FixedCount(rivers, checked);
    std::int32_t available = fixed;
    if (kind != TQuizKind::DrainageArea && kind != TQuizKind::Discharge)
        return available;
    std::int32_t matching = 0;
    for (const TRiver &river : rivers) {
        if (filter != NoContinent && river.Continent != filter)
            continue;
        ++matching;
        if (matching > fixed)
            continue;
        const std::int32_t value = kind == TQuizKind::DrainageArea ? river.DrainageArea : river.Discharge;
        if (value == MissingValue)
            --available;
    }
    return available;
}

bool IsRiverExcluded(int position, const std::string &continent, const std::string &filter, TRiverList checked)
{
    const TRiverListRule &rule = RuleOf(checked);
    const bool worldList = rule.Filter == NoContinent;
    const bool beyondLast = rule.LastPosition != WholeFile && position > rule.LastPosition;
    // The world lists end at their position first; then the continent, then its own limit.
    if (worldList && beyondLast)
        return true;
    if (filter == NoContinent)
        return false;
    if (continent != filter)
        return true;
    return !worldList && beyondLast;
}
