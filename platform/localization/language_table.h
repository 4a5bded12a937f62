#pragma once
// The languages the game has (platform/localization/languages.h), in the order of the game's
// language numbers, with the locale codes that map to each.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

struct LanguageInfo {
    std::string name;               // "Brazilian": the game's name for it
    std::string nativeName;         // "Português (Brasil)": how its speakers write it
    std::vector<std::string> codes; // ISO 639 language codes that choose it ("pt")
    bool hasVoice = false;          // the build speaks voice lines in it
};

class LanguageTable {
public:
    static const std::vector<LanguageInfo>& all();
    // By name in any letter case, with or without a region ("english", "English (UK)"), or by a
    // locale code ("en", "en-GB", "pt_BR"). Null when the game lacks that language.
    static const LanguageInfo* find(std::string_view nameOrLocale);
    // The language of a locale code alone; null for codes of languages the game lacks.
    static const LanguageInfo* forLocale(std::string_view locale);
    // Index in all(), or -1.
    static int indexOf(const LanguageInfo* language);
};

} // namespace wm
