#include "platform/localization/language_table.h"

#include <algorithm>
#include <cctype>

namespace wm {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "en_US.UTF-8", "en-us", "EN" -> "en".
std::string languageCode(std::string_view locale) {
    auto end = locale.find_first_of("-_.@");
    return lower(locale.substr(0, end));
}

// "English (United States)" -> "English".
std::string_view withoutRegion(std::string_view name) {
    auto paren = name.find(" (");
    if (paren != std::string_view::npos && name.ends_with(')')) return name.substr(0, paren);
    return name;
}

} // namespace

const std::vector<LanguageInfo>& LanguageTable::all() {
    static const std::vector<LanguageInfo> languages = {
        {"English", "English", {"en"}},
        {"Polish", "Polski", {"pl"}},
        {"Russian", "Русский", {"ru"}},
        {"Spanish", "Español", {"es"}},
        {"German", "Deutsch", {"de"}},
        {"Hindi", "हिन्दी", {"hi"}},
        {"Arabic", "العربية", {"ar"}},
        // The game's Portuguese is Brazilian; it is still the best match for other regions.
        {"Brazilian", "Português (Brasil)", {"pt"}},
        {"Italian", "Italiano", {"it"}},
        {"French", "Français", {"fr"}},
        {"Turkish", "Türkçe", {"tr"}},
        {"Swedish", "Svenska", {"sv"}},
        {"Norwegian", "Norsk", {"nb", "nn", "no"}},
        {"Dutch", "Nederlands", {"nl"}},
        {"Czech", "Čeština", {"cs"}},
    };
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
    std::string name = lower(withoutRegion(nameOrLocale));
    for (auto& l : all())
        if (lower(l.name) == name) return &l;
    return forLocale(nameOrLocale);
}

int LanguageTable::indexOf(const LanguageInfo* language) {
    if (!language) return -1;
    auto& list = all();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i] == language) return int(i);
    return -1;
}

} // namespace wm
