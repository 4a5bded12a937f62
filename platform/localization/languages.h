#pragma once
// The one list of the game's languages. Everything else derives from it: the language numbers
// (LanguageEnum, LanguageWithVoiceoverEnum), the names scene data and stored preferences use,
// the locale codes that choose a language, the columns of the text table, and the voice lines
// the build speaks (a test checks assets/voice against it).
//
// X(Name, number, native name, locale codes separated by spaces)
// Numbers are stored in players' preferences: never change or reuse one; add at the end.

// Languages with voice lines: their numbers are also LanguageWithVoiceoverEnum's.
#define WM_LANGUAGES_WITH_VOICE(X)                                                                 \
    X(English, 0, "English", "en")                                                                 \
    X(Polish, 1, "Polski", "pl")                                                                   \
    X(Russian, 2, "Русский", "ru")                                                                 \
    X(Spanish, 3, "Español", "es")                                                                 \
    X(German, 4, "Deutsch", "de")                                                                  \
    X(Hindi, 5, "हिन्दी", "hi")                                                                     \
    X(Arabic, 6, "العربية", "ar")                                                                  \
    /* The game's Portuguese is Brazilian; it is still the best match for other regions. */        \
    X(Brazilian, 7, "Português (Brasil)", "pt")                                                    \
    X(Italian, 8, "Italiano", "it")                                                                \
    X(French, 9, "Français", "fr")

// Languages with adult texts only.
#define WM_LANGUAGES_WITHOUT_VOICE(X)                                                              \
    X(Turkish, 10, "Türkçe", "tr")                                                                 \
    X(Swedish, 11, "Svenska", "sv")                                                                \
    X(Norwegian, 12, "Norsk", "nb nn no")                                                          \
    X(Dutch, 13, "Nederlands", "nl")                                                               \
    X(Czech, 14, "Čeština", "cs")

#define WM_LANGUAGES(X) WM_LANGUAGES_WITH_VOICE(X) WM_LANGUAGES_WITHOUT_VOICE(X)

namespace wm {
#define WM_COUNT_LANGUAGE(...) +1
inline constexpr int kLanguageCount = 0 WM_LANGUAGES(WM_COUNT_LANGUAGE);
inline constexpr int kVoiceLanguageCount = 0 WM_LANGUAGES_WITH_VOICE(WM_COUNT_LANGUAGE);
#undef WM_COUNT_LANGUAGE
} // namespace wm
