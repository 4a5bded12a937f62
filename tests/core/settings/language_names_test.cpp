// Languages as text, and which of them have voice lines.

#include "core/settings/language_names.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

TEST(LanguageNamesTest, EveryLanguageReadsBackFromItsNameInAnyCase) {
    // Walks the enum by number, so the languages must fill 0 to kCount - 1 without a gap; a hole
    // would give an empty name and stop the test at its number.
    for (int i = 0; i < LanguageNames::kCount; ++i) {
        auto language = LanguageEnum(i);
        std::string name = LanguageNames::Name(language);
        ASSERT_FALSE(name.empty()) << i;
        std::string lower, upper;
        for (char c : name) {
            // The cast matters because tolower and toupper are undefined for negative values,
            // which a plain char can hold.
            lower += char(std::tolower(static_cast<unsigned char>(c)));
            upper += char(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(LanguageNames::Parse(name), language);
        EXPECT_EQ(LanguageNames::Parse(lower), language);
        EXPECT_EQ(LanguageNames::Parse(upper), language);
        EXPECT_EQ(LanguageNames::FromNumber(i), language);
    }
    // An unknown name or number gives no value; it does not fall back to a default language.
    EXPECT_EQ(LanguageNames::Parse("Portuguese"), std::nullopt);
    EXPECT_EQ(LanguageNames::Parse(""), std::nullopt);
    // The loop needs each number below kCount to be valid and this line needs 15 not to be, so
    // kCount cannot exceed 15. Adding a sixteenth language means moving this limit.
    EXPECT_EQ(LanguageNames::FromNumber(15), std::nullopt);
    EXPECT_EQ(LanguageNames::FromNumber(-1), std::nullopt);
    // A number outside the enum gives empty text, which is how the preferences fuzz test
    // recognises a language that does not exist.
    EXPECT_EQ(LanguageNames::Name(LanguageEnum(99)), "");
}

struct Voiceover {
    LanguageEnum language;
    bool hasLines;
    friend void PrintTo(const Voiceover& v, std::ostream* os) {
        *os << LanguageNames::Name(v.language);
    }
};

class VoiceoverTest : public ::testing::TestWithParam<Voiceover> {};

// The table names the expected answer for each language, ten with lines and five without, so
// recording a new one means changing its row here too.
TEST_P(VoiceoverTest, OnlyTheRecordedLanguagesHaveVoiceOver) {
    EXPECT_EQ(LanguageNames::HasVoiceover(GetParam().language), GetParam().hasLines);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, VoiceoverTest,
    ::testing::Values(
        Voiceover{LanguageEnum::English, true}, Voiceover{LanguageEnum::Polish, true},
        Voiceover{LanguageEnum::Russian, true}, Voiceover{LanguageEnum::Spanish, true},
        Voiceover{LanguageEnum::German, true}, Voiceover{LanguageEnum::Hindi, true},
        Voiceover{LanguageEnum::Arabic, true}, Voiceover{LanguageEnum::Brazilian, true},
        Voiceover{LanguageEnum::Italian, true}, Voiceover{LanguageEnum::French, true},
        Voiceover{LanguageEnum::Turkish, false}, Voiceover{LanguageEnum::Swedish, false},
        Voiceover{LanguageEnum::Norwegian, false}, Voiceover{LanguageEnum::Dutch, false},
        Voiceover{LanguageEnum::Czech, false}));

TEST(LanguageNamesTest, NoLanguageHasNoVoiceOver) {
    // The explicit type picks the overload for an optional language, since there is another one
    // for text. No language chosen means no voice lines.
    EXPECT_FALSE(LanguageNames::HasVoiceover(std::optional<LanguageEnum>()));
    // The text overload ignores case, as Parse does, and text that names no known language simply
    // has no voice-over.
    EXPECT_TRUE(LanguageNames::HasVoiceover("hindi"));
    EXPECT_FALSE(LanguageNames::HasVoiceover("ja"));
}

} // namespace
} // namespace wm::test
