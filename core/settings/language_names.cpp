/*
 * Turns languages into their member names and back by searching the EnumNames tables, so the name
 * searches follow the language lists without a change here.
 */
#include "core/settings/language_names.h"

#include "platform/core/text.h"

#include <cctype>

namespace wm {
namespace {} // namespace

std::string LanguageNames::Name(LanguageEnum language) {
    for (auto& [name, value] : EnumNames<LanguageEnum>::values())
        if (value == language) return name;
    return {};
}

std::string LanguageNames::Name(const std::optional<LanguageEnum>& language) {
    return language ? Name(*language) : std::string();
}

std::optional<LanguageEnum> LanguageNames::Parse(std::string_view name) {
    for (auto& [member, value] : EnumNames<LanguageEnum>::values())
        if (text::equalsIgnoreCase(member, name)) return value;
    return std::nullopt;
}

// The range check takes the place of a table search, so it relies on the languages being numbered
// 0 to 14 without gaps: 14 is accepted, 15 and -1 give nothing.
std::optional<LanguageEnum> LanguageNames::FromNumber(std::int64_t number) {
    if (number < 0 || number >= kCount) return std::nullopt;
    return LanguageEnum(number);
}

bool LanguageNames::HasVoiceover(std::string_view name) {
    for (auto& [member, value] : EnumNames<LanguageWithVoiceoverEnum>::values())
        if (text::equalsIgnoreCase(member, name)) return true;
    return false;
}

// No language becomes an empty name, which matches no member, so the answer is false.
bool LanguageNames::HasVoiceover(const std::optional<LanguageEnum>& language) {
    return HasVoiceover(Name(language));
}

} // namespace wm
