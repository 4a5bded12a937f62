// The localization package: the system's language mapped to one of the game's, setting and
// asking by name, and the adult's texts in every language.

#include "core/settings/language_enum.h"
#include "harness/log_capture.h"
#include "platform/localization/localization.h"
#include "platform/localization/system_locales.h"
#include "platform/localization/text_table.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    // The current language is state of the whole process, so each test starts from a reset and
    // leaves one behind.
    LocalizationTest() { Localization::reset(); }
    ~LocalizationTest() override {
        // The test locales go first, so that a language worked out after the reset comes from the
        // real system again.
        SystemLocales::setForTesting(std::nullopt);
        Localization::reset();
    }
    void setLocales(std::vector<std::string> l) {
        SystemLocales::setForTesting(std::move(l));
        // Drops any language chosen or worked out earlier, so the next question is answered from
        // the new locales.
        Localization::reset();
    }
    LogCapture log;
};

TEST_F(LocalizationTest, TheGamesLanguagesAreTheLanguageEnumInItsOrder) {
    const auto& names = EnumNames<LanguageEnum>::values();
    ASSERT_EQ(Localization::languages().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Localization::languages()[i].name, names[i].first);
        // Enum values must equal the position in the list: a language added to one has to go to
        // the same place in the other.
        EXPECT_EQ(int(names[i].second), int(i));
    }
}

struct SystemCase {
    std::vector<std::string> locales;
    std::string expected;
    // GoogleTest finds this through the argument's type and uses it to show the case in a failure
    // instead of raw bytes.
    friend void PrintTo(const SystemCase& c, std::ostream* os) {
        for (auto& l : c.locales)
            *os << l << " ";
        *os << "-> '" << c.expected << "'";
    }
};

class SystemLanguageTest : public LocalizationTest,
                           public ::testing::WithParamInterface<SystemCase> {};

TEST_P(SystemLanguageTest, MapsThePreferredLocalesToTheGamesLanguage) {
    setLocales(GetParam().locales);
    EXPECT_EQ(Localization::systemLanguage(), GetParam().expected);
    // Nothing was chosen since setLocales, so the current language is the system's one.
    EXPECT_EQ(Localization::currentLanguage(), GetParam().expected) << "the first current one";
}

// The region does not matter, so pt_BR and pt_PT both give Brazilian, and nb and nn both give
// Norwegian. In the mixed list ja and fi match nothing, nl gives Dutch, and en is not reached.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageTest,
    ::testing::Values(SystemCase{{"en_US"}, "English"}, SystemCase{{"pl"}, "Polish"},
                      SystemCase{{"ru_RU"}, "Russian"}, SystemCase{{"es_MX"}, "Spanish"},
                      SystemCase{{"de_CH"}, "German"}, SystemCase{{"hi_IN"}, "Hindi"},
                      SystemCase{{"ar_EG"}, "Arabic"}, SystemCase{{"pt_BR"}, "Brazilian"},
                      SystemCase{{"pt_PT"}, "Brazilian"}, SystemCase{{"it_IT"}, "Italian"},
                      SystemCase{{"fr_CA"}, "French"}, SystemCase{{"tr_TR"}, "Turkish"},
                      SystemCase{{"sv_SE"}, "Swedish"}, SystemCase{{"nb_NO"}, "Norwegian"},
                      SystemCase{{"nn_NO"}, "Norwegian"}, SystemCase{{"nl_BE"}, "Dutch"},
                      SystemCase{{"cs_CZ"}, "Czech"},
                      // The first preferred one the game has wins.
                      SystemCase{{"ja_JP", "fi_FI", "nl_NL", "en_US"}, "Dutch"},
                      // None of ours: the code of the most preferred, which names no language.
                      SystemCase{{"ja_JP", "fi_FI"}, "ja"}, SystemCase{{"C"}, ""},
                      SystemCase{{}, ""}));

TEST_F(LocalizationTest, SettingAnUnknownLanguageKeepsTheCurrentOne) {
    setLocales({"de_DE"});
    EXPECT_FALSE(Localization::setCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::currentLanguage(), "German");
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Localization::setCurrentLanguage("czech"));
    EXPECT_EQ(Localization::currentLanguage(), "Czech") << "stored under the game's name";
}

TEST_F(LocalizationTest, ALanguageIsFoundByNameInAnyCaseWithOrWithoutItsRegion) {
    for (const char* name :
         {"English", "english", "ENGLISH", "English (United Kingdom)", "en", "en-GB", "en_US"})
        EXPECT_TRUE(Localization::hasLanguage(name)) << name;
    // Names are matched whole: "Engl" is too short and "Englishman" too long, while a region in
    // brackets or after a dash or underscore is accepted above.
    for (const char* name : {"", "Engl", "Japanese", "ja", "C", "Englishman"})
        EXPECT_FALSE(Localization::hasLanguage(name)) << name;
}

TEST_F(LocalizationTest, EveryTextExistsInEveryLanguage) {
    for (auto key : TextTable::keys())
        for (auto& language : Localization::languages())
            EXPECT_FALSE(Localization::text(key, language.name).empty())
                << key << " in " << language.name;
}

// Copies of the English text would pass the test above; real translations differ from it
// (a few short words, like "No" in Spanish, may not).
TEST_F(LocalizationTest, EveryLanguageIsTranslatedRatherThanCopiedFromEnglish) {
    auto keys = TextTable::keys();
    for (auto& language : Localization::languages()) {
        if (language.name == "English") continue;
        int same = 0;
        // Each comparison adds 1 when the texts are equal, so at most two texts may match English.
        for (auto key : keys)
            same += Localization::text(key, language.name) == Localization::text(key, "English");
        EXPECT_LE(same, 2) << language.name;
    }
}

// Code points of the first letter of a text, to tell its script.
char32_t firstLetter(const std::string& s) {
    // An empty text gives 0 here, which lies in none of the ranges tested.
    auto c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    // The first byte tells how many bytes follow and keeps fewer bits the more there are. For
    // U+0414, bytes D0 94: extra is 1, the mask is 0x1F, D0 leaves 0x10, and 0x10 << 6 | 0x14
    // gives 0x414.
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
        cp = cp << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

TEST_F(LocalizationTest, TextsAreWrittenInTheirLanguagesScript) {
    struct Script {
        const char* language;
        char32_t from, to;
    };
    for (auto s : {Script{"Russian", 0x400, 0x4FF}, Script{"Hindi", 0x900, 0x97F},
                   Script{"Arabic", 0x600, 0x6FF}})
        for (auto key : TextTable::keys()) {
            char32_t cp = firstLetter(Localization::text(key, s.language));
            // A text in these languages that opens with a Latin letter or a quotation mark fails,
            // even if the rest is right.
            EXPECT_TRUE(cp >= s.from && cp <= s.to) << key << " in " << s.language;
        }
}

TEST_F(LocalizationTest, TextsFollowTheCurrentLanguageAndFallBackToEnglish) {
    setLocales({"fr_FR"});
    EXPECT_EQ(Localization::text("common.yes"), "Oui");
    Localization::setCurrentLanguage("Polish");
    EXPECT_EQ(Localization::text("quit.question"), "Czy chcesz wyjść?");
    // This also forgets Polish, chosen above, so the question falls to a language the game lacks
    // and the English text is used without a warning.
    setLocales({"ja_JP"});
    EXPECT_EQ(Localization::text("quit.question"), "Do you want to leave?");
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(LocalizationTest, AnUnknownTextIsEmptyWithAWarning) {
    EXPECT_EQ(Localization::text("no.such.text", "English"), "");
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace wm::test
