#include "quiz/item_list.h"

#include <utility>

void TItemList::Clear()
{
    Items.clear();
    SelectedIndex = -1;
}

void TItemList::Add(const std::string &text)
{
    if (!text.empty())
        Items.push_back(text);
}

void TItemList::SelectFirst()
{
    SelectedIndex = Items.empty() ? -1 : 0;
}

void ExchangeSort(std::vector<std::string> &texts)
{
    // std::string compares through char_traits<char>, which orders bytes as unsigned values:
    // byte order of the UTF-8 form, a prefix before the longer text.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (texts[j].compare(texts[i]) > 0)
                std::swap(texts[j], texts[i]);
        }
    }
}
