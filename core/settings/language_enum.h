#pragma once
// The game's languages, numbered as platform/localization/languages.h lists them. Stored
// preferences keep a language as its number, so the numbers never change; voice lines exist only
// for the languages of LanguageWithVoiceoverEnum.

#include "platform/localization/languages.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wm {

enum class LanguageEnum : std::int32_t {
#define WM_LANGUAGE_ENUMERATOR(name, number, ...) name = number,
    WM_LANGUAGES(WM_LANGUAGE_ENUMERATOR)
};

enum class LanguageWithVoiceoverEnum : std::int32_t {
    WM_LANGUAGES_WITH_VOICE(WM_LANGUAGE_ENUMERATOR)
#undef WM_LANGUAGE_ENUMERATOR
};

// Member names for scene data (a field of type LanguageEnum reads "Czech" or 14).
template <class E>
struct EnumNames;

#define WM_LANGUAGE_NAME(name, ...) {#name, E::name},

template <>
struct EnumNames<LanguageEnum> {
    static const std::vector<std::pair<std::string, LanguageEnum>>& values() {
        using E = LanguageEnum;
        static const std::vector<std::pair<std::string, E>> v = {WM_LANGUAGES(WM_LANGUAGE_NAME)};
        return v;
    }
};

template <>
struct EnumNames<LanguageWithVoiceoverEnum> {
    static const std::vector<std::pair<std::string, LanguageWithVoiceoverEnum>>& values() {
        using E = LanguageWithVoiceoverEnum;
        static const std::vector<std::pair<std::string, E>> v = {
            WM_LANGUAGES_WITH_VOICE(WM_LANGUAGE_NAME)};
        return v;
    }
};

#undef WM_LANGUAGE_NAME

} // namespace wm
