#pragma once
// The few texts an adult reads (options, parental gate, quit panel, rating screen), in every
// language of the LanguageTable. The child's screens have pictures, no words.

#include <optional>
#include <string_view>
#include <vector>

namespace wm {

class TextTable {
public:
    // The text of `key` in the language at `languageIndex` of LanguageTable::all(), English
    // when that index is out of range; nothing for an unknown key.
    static std::optional<std::string_view> get(std::string_view key, int languageIndex);
    static std::vector<std::string_view> keys();
};

} // namespace wm
