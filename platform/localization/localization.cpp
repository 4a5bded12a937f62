/*
 * Holds the current language name and fetches texts in it. The name is an optional in process-wide
 * state: the first use fills it from the system's preferred locales, setCurrentLanguage replaces
 * it, and reset empties it. A text lookup turns the name into a table index and passes that to
 * TextTable.
 */
#include "platform/localization/localization.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/localization/system_locales.h"
#include "platform/localization/text_table.h"

#include <optional>

namespace wm {
namespace {

std::optional<std::string>& current() {
    static std::optional<std::string> language;
    return language;
}

// "C" and "POSIX" say nothing about the user's language.
bool namesALanguage(const std::string& locale) {
    return !locale.empty() && locale != "C" && locale.rfind("C.", 0) != 0 && locale != "POSIX";
}

} // namespace

std::string Localization::systemLanguage() {
    auto locales = SystemLocales::preferred();
    // Two passes, so a language of the game wins over an earlier one it lacks: "ja_JP", "pl_PL"
    // gives "Polish", while "ja_JP" alone gives "ja" from the second pass.
    for (auto& locale : locales)
        if (auto* language = LanguageTable::forLocale(locale)) return language->name;
    for (auto& locale : locales)
        if (namesALanguage(locale)) return locale.substr(0, locale.find_first_of("-_.@"));
    return {};
}

const std::string& Localization::currentLanguage() {
    if (!current()) {
        current() = systemLanguage();
        Log::info("localization: system language '{}'", *current());
    }
    // The reference points into the shared optional, so a later set changes its text and reset
    // ends its life.
    return *current();
}

bool Localization::setCurrentLanguage(std::string_view name) {
    const LanguageInfo* language = LanguageTable::find(name);
    if (!language) {
        Log::warning("localization: no language '{}'; keeping '{}'", name, currentLanguage());
        return false;
    }
    current() = language->name;
    return true;
}

bool Localization::hasLanguage(std::string_view name) {
    return LanguageTable::find(name);
}

std::string Localization::text(std::string_view key) {
    return text(key, currentLanguage());
}

std::string Localization::text(std::string_view key, std::string_view languageName) {
    int index = LanguageTable::indexOf(LanguageTable::find(languageName));
    // An unknown language, such as "ja", has index -1 and gets column 0, English.
    auto found = TextTable::get(key, index < 0 ? 0 : index);
    if (!found) {
        Log::warning("localization: no text '{}'", key);
        return {};
    }
    return std::string(*found);
}

void Localization::reset() {
    current().reset();
}

WM_PROCESS_STATE_RESET(Localization, [] { Localization::reset(); })

} // namespace wm
