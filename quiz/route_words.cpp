#include "quiz/route_words.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool Contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Whether the byte can stand inside a word: a letter, a digit or part of a UTF-8 character.
bool IsWordByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool ContainsWord(const std::string &text, const std::string &word)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !IsWordByte(text[at - 1])) && (end == text.size() || !IsWordByte(text[end])))
            return true;
    }
    return false;
}

/// "A", "A and B", "A, B and C".
std::string JoinedWithAnd(const std::vector<std::string> &items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

/// A country as a sentence names it: "the United States", "Germany".
std::string CountryWords(const std::string &country)
{
    static const std::vector<std::string> withArticle = {"Netherlands", "DR Congo", "Philippines"};
    const bool article = country.rfind("United ", 0) == 0 || country.find("Republic") != std::string::npos ||
                         Contains(withArticle, country);
    return (article ? "the " : "") + country;
}

std::string StretchWords(const TRouteStretch &stretch)
{
    if (stretch.Other.empty())
        return CountryWords(stretch.Country);
    return "the border of " + CountryWords(stretch.Country) + " and " + CountryWords(stretch.Other);
}

/// "into the Black Sea", "into Lake Victoria"; for a river of the list that may not be said,
/// "into another river of the list".
std::string IntoWords(const TRouteEnd &into, const TSayable &sayable)
{
    if (into.Kind == TRouteEnd::TKind::River && !sayable.MaySay(into.Name))
        return "into another river of the list";
    const bool bare = into.Kind == TRouteEnd::TKind::Lake &&
                      (into.Name.rfind("Lake ", 0) == 0 ||
                       (into.Name.size() > 5 && into.Name.compare(into.Name.size() - 5, 5, " Lake") == 0));
    return "into " + std::string(bare ? "" : "the ") + into.Name;
}

/// "flows through Austria, along the border of Hungary and Slovakia, through Hungary": the
/// stretches after the first, neighbouring countries named together.
std::vector<std::string> StretchPhrases(const std::vector<TRouteStretch> &stretches)
{
    std::vector<std::string> phrases;
    std::vector<std::string> through;
    const auto flush = [&] {
        if (!through.empty())
            phrases.push_back("through " + JoinedWithAnd(through));
        through.clear();
    };
    for (std::size_t i = 1; i < stretches.size(); ++i) {
        if (stretches[i].Other.empty()) {
            through.push_back(CountryWords(stretches[i].Country));
            continue;
        }
        flush();
        phrases.push_back("along " + StretchWords(stretches[i]));
    }
    flush();
    return phrases;
}

std::string CourseSentence(const std::string &river, const TRiverRoute &route, const TSayable &sayable)
{
    std::vector<std::string> phrases = StretchPhrases(route.Stretches);
    std::vector<std::string> cities;
    for (const TRouteCity &city : SayableCities(route, sayable))
        cities.push_back(city.Name);
    if (!cities.empty())
        phrases.push_back("past " + JoinedWithAnd(cities));
    std::string phrase;
    for (const std::string &part : phrases)
        phrase += (phrase.empty() ? "" : ", ") + part;
    if (route.Into)
        phrase += (phrase.empty() ? "" : " ") + IntoWords(*route.Into, sayable);
    if (route.Stretches.empty())
        return phrase.empty() ? std::string() : "The " + river + " flows " + phrase + ".";
    const TRouteStretch &first = route.Stretches.front();
    const std::string source = (first.Other.empty() ? "in " : "on ") + StretchWords(first);
    if (phrase.empty())
        return "The " + river + " rises " + source + ".";
    return "From its source " + source + " the " + river + " flows " + phrase + ".";
}

std::string TributarySentence(const TRiverRoute &route, const TSayable &sayable)
{
    std::vector<std::string> names;
    for (const TRouteTributary &tributary : route.Tributaries) {
        if (sayable.MaySay(tributary.Name))
            names.push_back(tributary.Name);
    }
    if (names.empty())
        return std::string();
    return (names.size() == 1 ? "River of the list flowing into it: " : "Rivers of the list flowing into it: ") +
           JoinedWithAnd(names) + ".";
}

} // namespace

bool TSayable::MaySay(const std::string &name) const
{
    return Contains(Shown, name) || !Contains(Listed, name);
}

bool TSayable::NamesUnshown(const std::string &text) const
{
    return std::any_of(Listed.begin(), Listed.end(),
                       [&](const std::string &name) { return !Contains(Shown, name) && ContainsWord(text, name); });
}

TSayable SayableIn(const TAtlas &atlas, std::vector<std::string> listed)
{
    return {atlas.Names(), std::move(listed)};
}

std::vector<TRouteCity> SayableCities(const TRiverRoute &route, const TSayable &sayable)
{
    std::vector<TRouteCity> cities;
    std::copy_if(route.Cities.begin(), route.Cities.end(), std::back_inserter(cities),
                 [&](const TRouteCity &city) { return !sayable.NamesUnshown(city.Name); });
    return cities;
}

std::string RouteWords(const std::string &river, const TRiverRoute &route, const TSayable &sayable)
{
    const std::string course = CourseSentence(river, route, sayable);
    const std::string tributaries = TributarySentence(route, sayable);
    return course + (course.empty() || tributaries.empty() ? "" : " ") + tributaries;
}
