#pragma once
// The localization package: which language the adult's texts are in, chosen at first use from
// the system's preferred languages, and the texts themselves.

#include "platform/localization/language_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace wm {

class Localization {
public:
    // The game's name of the first preferred system language it has ("Polish"); else the code
    // of the most preferred one ("ja"), which names no language of the game; else empty.
    static std::string systemLanguage();

    // The current language's name: set at first use from systemLanguage(), so it may name a
    // language the game lacks until one is set.
    static const std::string& currentLanguage();
    // Accepts the forms LanguageTable::find does and stores the game's name for it. A language
    // the game lacks is refused with a warning and the current one stays.
    static bool setCurrentLanguage(std::string_view name);
    static bool hasLanguage(std::string_view name);
    static const std::vector<LanguageInfo>& languages() { return LanguageTable::all(); }

    // The text of `key` in the current language (English when the current language is not one
    // of the game's); empty, with a warning, for an unknown key.
    static std::string text(std::string_view key);
    static std::string text(std::string_view key, std::string_view languageName);

    // Forgets the current language, so the next use asks the system again (tests).
    static void reset();
};

} // namespace wm
