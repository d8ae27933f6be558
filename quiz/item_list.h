#pragma once

#include <string>
#include <vector>

/// The items of a drop-down list and which one is selected, as plain data. Adding the empty
/// text adds nothing, as the toolkit's item list does.
class TItemList {
public:
    void Clear();
    /// Appends the text as an item, unless it is empty.
    void Add(const std::string &text);
    int Count() const { return static_cast<int>(Items.size()); }
    const std::string &Item(int index) const { return Items[index]; }
    const std::vector<std::string> &All() const { return Items; }
    std::vector<std::string> &All() { return Items; }
    /// Selected index, -1 for none.
    int Selected() const { return SelectedIndex; }
    /// Selects the first item, or none when the list is empty.
    void SelectFirst();

private:
    std::vector<std::string> Items;
    int SelectedIndex = -1;
};

/// Sorts ascending by the bytes of the UTF-8 texts with the exchange sort the quiz uses.
void ExchangeSort(std::vector<std::string> &texts);
