/*
 * Keeps the list of languages and finds an entry by name or locale code. The macro list in
 * languages.h is expanded once, on first use, into a constant vector, so the pointers handed out
 * stay valid until program exit. A search by name comes first and falls back to the locale code;
 * indexOf turns an entry back into its position, which TextTable uses as a column.
 */
#include "platform/localization/language_table.h"

#include "platform/core/text.h"
#include "platform/localization/languages.h"

#include <algorithm>
#include <cctype>

namespace wm {
namespace {

// "en_US.UTF-8", "en-us", "EN" -> "en".
std::string languageCode(std::string_view locale) {
    // Without a separator, end is npos and substr keeps the whole string.
    auto end = locale.find_first_of("-_.@");
    return text::toLower(locale.substr(0, end));
}

// "English (United States)" -> "English".
std::string_view withoutRegion(std::string_view name) {
    auto paren = name.find(" (");
    if (paren != std::string_view::npos && name.ends_with(')')) return name.substr(0, paren);
    return name;
}

std::vector<std::string> splitCodes(std::string_view codes) {
    std::vector<std::string> out;
    while (!codes.empty()) {
        auto space = codes.find(' ');
        out.emplace_back(codes.substr(0, space));
        codes = space == std::string_view::npos ? std::string_view() : codes.substr(space + 1);
    }
    return out;
}

} // namespace

const std::vector<LanguageInfo>& LanguageTable::all() {
    static const std::vector<LanguageInfo> languages = [] {
        std::vector<LanguageInfo> list;
// Norwegian, number 12, gets the codes nb, nn and no; 12 < 10 is false, so hasVoice is false.
#define WM_LANGUAGE_INFO(name, number, native, codes)                                              \
    list.push_back({#name, native, splitCodes(codes), number < kVoiceLanguageCount});
        WM_LANGUAGES(WM_LANGUAGE_INFO)
#undef WM_LANGUAGE_INFO
        return list;
    }();
    return languages;
}

const LanguageInfo* LanguageTable::forLocale(std::string_view locale) {
    std::string code = languageCode(locale);
    if (code.empty()) return nullptr;
    for (auto& l : all())
        if (std::find(l.codes.begin(), l.codes.end(), code) != l.codes.end()) return &l;
    return nullptr;
}

const LanguageInfo* LanguageTable::find(std::string_view nameOrLocale) {
    std::string name = text::toLower(withoutRegion(nameOrLocale));
    for (auto& l : all())
        if (text::toLower(l.name) == name) return &l;
    // "pt_BR" equals no language name, but its code "pt" leads to Brazilian.
    return forLocale(nameOrLocale);
}

int LanguageTable::indexOf(const LanguageInfo* language) {
    if (!language) return -1;
    auto& list = all();
    // Compares addresses, so a copy of an entry gives -1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i] == language) return int(i);
    return -1;
}

} // namespace wm
