#pragma once

#include "quiz/quiz_kind.h"
#include "river_data/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

/// The ten river lists of the Options menu; the window says which one is checked.
enum class TRiverList { List25, List50, List100, Full, AF, AS25, AS50, EU, NA, SA };

/// What a river list takes: the continent filter it sets ("--" for all continents), how many
/// questions it promises, and the last 0-based position of the river list file it reaches.
struct TRiverListRule {
    TRiverList List;
    const char *Filter;
    std::int32_t FixedCount; ///< EveryRiver: as many as the file holds
    int LastPosition;        ///< WholeFile: no position limit
};

constexpr std::int32_t EveryRiver = -1;
constexpr int WholeFile = -1;

/// The continent filter of the lists of every continent.
inline constexpr const char *NoContinent = "--";

/// The rules of the ten river lists, indexed by TRiverList. The river list file must agree with
/// them: a continent list reaches exactly its count of that continent's rivers.
constexpr std::array<TRiverListRule, 10> RiverListRules = {{
    {TRiverList::List25, NoContinent, 25, 24},
    {TRiverList::List50, NoContinent, 50, 49},
    {TRiverList::List100, NoContinent, 100, 99},
    {TRiverList::Full, NoContinent, EveryRiver, WholeFile},
    {TRiverList::AF, "AF", 23, WholeFile},
    {TRiverList::AS25, "AS", 25, 57},
    {TRiverList::AS50, "AS", 50, 136},
    {TRiverList::EU, "EU", 22, WholeFile},
    {TRiverList::NA, "NA", 25, 155},
    {TRiverList::SA, "SA", 25, 109},
}};

constexpr bool RulesStandInListOrder()
{
    for (std::size_t i = 0; i < RiverListRules.size(); ++i) {
        if (RiverListRules[i].List != static_cast<TRiverList>(i))
            return false;
    }
    return true;
}
static_assert(RulesStandInListOrder(), "RuleOf indexes the rules by their list");

/// The rule of one river list.
const TRiverListRule &RuleOf(TRiverList list);

/// "--" or the continent code that the river list fixes as ContinentFilter.
std::string ContinentFilterOf(TRiverList list);

/// The caption of the title line for a quiz kind (none before the first choice) and a
/// continent filter.
std::string TitleText(std::optional<TQuizKind> kind, const std::string &filter);

/// How many questions the river list allows for the kind: its fixed count, less, for kinds 2
/// and 3, the rivers without that value among the list's first fixed-count rivers.
std::int32_t CountAvailableRivers(const TRivers &rivers, std::optional<TQuizKind> kind, const std::string &filter,
                                  TRiverList checked);

/// True when the river at the position is outside the checked river list.
bool IsRiverExcluded(int position, const std::string &continent, const std::string &filter, TRiverList checked);
