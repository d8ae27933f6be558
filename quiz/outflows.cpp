#include "quiz/outflows.h"

#include "river_data/text.h"

#include <algorithm>
#include <array>

namespace {

constexpr int DecoyCount = 9;

constexpr std::array<const char *, 21> AccentLetters = {"á", "à", "â", "ä", "ã", "é", "è", "ê", "ë", "í", "î",
                                                        "ï", "ó", "ô", "ö", "ú", "ù", "û", "ü", "ç", "ñ"};
constexpr std::array<const char *, 21> AccentReplacements = {"a", "a", "a", "ae", "a", "e", "e", "e", "e", "i", "i",
                                                             "i", "o", "o", "oe", "u", "u", "u", "ue", "c", "n"};

bool Contains(const std::vector<std::string> &texts, const std::string &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The distinct entries of the pool that can go on the list besides the correct outflow.
std::vector<std::string> DistinctDecoys(const std::vector<std::string> &pool, const std::string &name,
                                        const std::string &outflow)
{
    std::vector<std::string> decoys;
    for (const std::string &entry : pool) {
        if (!entry.empty() && entry != name && entry != outflow && !Contains(decoys, entry))
            decoys.push_back(entry);
    }
    return decoys;
}

} // namespace

void FillOutflowList(const TAllContinentData &Continents, TItemList &list, const std::string &continent,
                     const std::string &name, const std::string &outflow, TRandom &random)
{
    static const std::vector<std::string> NoPool;
    const int index = ContinentIndex(continent);
    const std::vector<std::string> &pool = index < 0 ? NoPool : Continents[index].Outflows;

    list.Clear();
    list.Add(outflow);
    const std::vector<std::string> decoys = DistinctDecoys(pool, name, outflow);
    if (static_cast<int>(decoys.size()) >= DecoyCount) {
        // Nine distinct decoys exist, so every turn below ends: at most eight are used up.
        for (int turn = 0; turn < DecoyCount; ++turn) {
            std::string entry;
            do {
                entry = pool[random.Draw(static_cast<int>(pool.size()))];
            } while (entry == name || Contains(list.All(), entry));
            list.Add(entry);
        }
    } else {
        // Too few to draw from without looping for ever: take them all, no draw at all.
        for (const std::string &entry : decoys)
            list.Add(entry);
    }
    ExchangeSort(list.All());
    list.SelectFirst();
}

std::string FoldAccents(const std::string &text)
{
    std::string folded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = CharByteLength(text, pos);
        const std::string character = text.substr(pos, length);
        const auto letter = std::find(AccentLetters.begin(), AccentLetters.end(), character);
        if (letter != AccentLetters.end())
            folded += AccentReplacements[letter - AccentLetters.begin()];
        else
            folded += character;
        pos += length;
    }
    return folded;
}
