#pragma once
// Languages as text: the member names of LanguageEnum ("Czech"), read in any letter case.

#include "core/settings/language_enum.h"

#include <optional>
#include <string>
#include <string_view>

namespace wm {

class LanguageNames {
public:
    static constexpr int kCount = 15;

    // Empty for a value outside the enumeration.
    static std::string Name(LanguageEnum language);
    static std::string Name(const std::optional<LanguageEnum>& language);
    static std::optional<LanguageEnum> Parse(std::string_view name);
    static std::optional<LanguageEnum> FromNumber(std::int64_t number);
    // Whether voice lines exist for the language of that name (LanguageWithVoiceoverEnum).
    static bool HasVoiceover(std::string_view name);
    static bool HasVoiceover(const std::optional<LanguageEnum>& language);
};

} // namespace wm
