#pragma once
// The game's languages. Stored preferences keep a language as its number, so the numbers never
// change; voice lines exist only for the languages of LanguageWithVoiceoverEnum.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wm {

enum class LanguageEnum : std::int32_t {
    English = 0,
    Polish = 1,
    Russian = 2,
    Spanish = 3,
    German = 4,
    Hindi = 5,
    Arabic = 6,
    Brazilian = 7,
    Italian = 8,
    French = 9,
    Turkish = 10,
    Swedish = 11,
    Norwegian = 12,
    Dutch = 13,
    Czech = 14,
};

enum class LanguageWithVoiceoverEnum : std::int32_t {
    English = 0,
    Polish = 1,
    Russian = 2,
    Spanish = 3,
    German = 4,
    Hindi = 5,
    Arabic = 6,
    Brazilian = 7,
    Italian = 8,
    French = 9,
};

// Member names for scene data (a field of type LanguageEnum reads "Czech" or 14).
template <class E>
struct EnumNames;

template <>
struct EnumNames<LanguageEnum> {
    static const std::vector<std::pair<std::string, LanguageEnum>>& values() {
        static const std::vector<std::pair<std::string, LanguageEnum>> v = {
            {"English", LanguageEnum::English},     {"Polish", LanguageEnum::Polish},
            {"Russian", LanguageEnum::Russian},     {"Spanish", LanguageEnum::Spanish},
            {"German", LanguageEnum::German},       {"Hindi", LanguageEnum::Hindi},
            {"Arabic", LanguageEnum::Arabic},       {"Brazilian", LanguageEnum::Brazilian},
            {"Italian", LanguageEnum::Italian},     {"French", LanguageEnum::French},
            {"Turkish", LanguageEnum::Turkish},     {"Swedish", LanguageEnum::Swedish},
            {"Norwegian", LanguageEnum::Norwegian}, {"Dutch", LanguageEnum::Dutch},
            {"Czech", LanguageEnum::Czech},
        };
        return v;
    }
};

template <>
struct EnumNames<LanguageWithVoiceoverEnum> {
    static const std::vector<std::pair<std::string, LanguageWithVoiceoverEnum>>& values() {
        using L = LanguageWithVoiceoverEnum;
        static const std::vector<std::pair<std::string, L>> v = {
            {"English", L::English}, {"Polish", L::Polish},       {"Russian", L::Russian},
            {"Spanish", L::Spanish}, {"German", L::German},       {"Hindi", L::Hindi},
            {"Arabic", L::Arabic},   {"Brazilian", L::Brazilian}, {"Italian", L::Italian},
            {"French", L::French},
        };
        return v;
    }
};

} // namespace wm
