// The start-up load and the write-back of the stored preferences, run against a real
// preference file in a folder of the test's own.

#include "core/settings/language_names.h"
#include "core/settings/polish_date.h"
#include "core/settings/save_to_user_pref.h"
#include "core/settings/settings_fixture.h"

#include <regex>
#include <set>

namespace wm::test {
namespace {

using UserPreferencesTest = SettingsFixture;
using Changed = Events::GlobalSettingsChanged;

// One system setup for a first start, with the language and voice-over state that must come out of
// it. PrintTo has a failure show the row's name instead of its raw bytes.
struct FreshInstall {
    const char* name;
    std::vector<std::string> locales;
    LanguageEnum language;
    bool voiceover;
    friend void PrintTo(const FreshInstall& f, std::ostream* os) { *os << f.name; }
};

class FreshInstallTest : public SettingsFixture,
                         public ::testing::WithParamInterface<FreshInstall> {};

// No preference file exists yet, so each value checked here comes from the defaults, the pinned
// clock or the system locales. The second half reads the file back to show that the start also
// saved them.
TEST_P(FreshInstallTest, TakesTheSystemLanguageOrEnglishAndVoiceOverWhereLinesExist) {
    const auto& p = GetParam();
    setLocales(p.locales);
    startRun();
    EXPECT_TRUE(GlobalSettings::FirstRun);
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    EXPECT_TRUE(GlobalSettings::SoundOn);
    EXPECT_TRUE(GlobalSettings::MusicOn);
    EXPECT_EQ(GlobalSettings::CurrentLanguage, p.language);
    EXPECT_EQ(GlobalSettings::VoiceoverOn, p.voiceover);
    EXPECT_EQ(GlobalSettings::FirstRunDate, today());
    EXPECT_EQ(Localization::currentLanguage(), LanguageNames::Name(p.language))
        << "the adult's texts follow the game's language";

    // This opens the file through a store of its own, so it sees what was really saved and not
    // what the running program still holds in memory.
    auto stored = storedOnDisk();
    // The language is stored as its enum number, so renumbering LanguageEnum would change what
    // existing files mean.
    EXPECT_EQ(stored["GlobalSettings.CurrentLanguage"], std::to_string(int(p.language)));
    EXPECT_EQ(stored["GlobalSettings.VoiceoverOn"], p.voiceover ? "True" : "False");
    EXPECT_EQ(stored["GlobalSettings.RunCntValue"], "1");
    EXPECT_EQ(stored["GlobalSettings.FirstRunDate"], PolishDate::Format(today()));
    EXPECT_EQ(stored["Application.version"], kVersion);
}

// The rows cover a locale without a region (cs), a region with no variant of its own (pt_PT gives
// Brazilian, de_AT gives German) and a list whose first entry has to be skipped: ja_JP matches
// nothing, so de_AT decides.
INSTANTIATE_TEST_SUITE_P(
    Locales, FreshInstallTest,
    ::testing::Values(
        FreshInstall{"English", {"en_US"}, LanguageEnum::English, true},
        FreshInstall{"Turkish", {"tr_TR"}, LanguageEnum::Turkish, false},
        FreshInstall{"Polish", {"pl_PL"}, LanguageEnum::Polish, true},
        FreshInstall{"Czech", {"cs"}, LanguageEnum::Czech, false},
        FreshInstall{"PortugalGetsBrazilian", {"pt_PT"}, LanguageEnum::Brazilian, true},
        FreshInstall{"FirstOfOursWins", {"ja_JP", "de_AT"}, LanguageEnum::German, true},
        // Not one of ours: English, with its voice lines.
        FreshInstall{"JapaneseFallsBackToEnglish", {"ja_JP"}, LanguageEnum::English, true},
        FreshInstall{"NoLocaleAtAll", {}, LanguageEnum::English, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Sound, music and the ad settings are at their defaults after a first start and must stay out of
// the file until a change is announced.
TEST_F(UserPreferencesTest, OnlyTheStartUpKeysAreWrittenAtTheFirstStart) {
    startRun();
    std::set<std::string> keys;
    for (auto& [k, v] : storedOnDisk())
        keys.insert(k);
    // The sets are compared as a whole, so a start that writes one more key fails here just as one
    // that leaves a key out.
    EXPECT_EQ(keys,
              (std::set<std::string>{"GlobalSettings.FirstRunDate", "Application.version",
                                     "GlobalSettings.RunCntValue", "GlobalSettings.VoiceoverOn",
                                     "GlobalSettings.CurrentLanguage"}));
}

TEST_F(UserPreferencesTest, EveryStoredKeyAndValueIsBase64OfItsText) {
    startRun();
    GlobalSettings::SoundOn = false;
    // Setting the variable stores nothing by itself; publishing the change with FromSettings false
    // is what leads to the save.
    Events::EventAggregator::Instance().PublishEvent(Changed(false, "SoundOn"));
    // Whole groups of four, then at most one padded group: "True" has four bytes and becomes eight
    // characters ending in "==", while "False" has five and ends in a single "=". An empty text
    // matches too.
    const std::regex base64("^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$");
    KeyValueStore raw(file());
    // With no entries the loop below would pass without having checked anything.
    ASSERT_FALSE(raw.entries().empty());
    for (auto& [key, value] : raw.entries()) {
        EXPECT_TRUE(std::regex_match(key, base64)) << key;
        EXPECT_TRUE(std::regex_match(value, base64)) << value;
    }
    // The entry is found by encoding its name again, which works only while Encrypt gives the same
    // text for the same input.
    auto soundKey = Cryptography::Encrypt("GlobalSettings.SoundOn");
    ASSERT_TRUE(raw.hasKey(soundKey));
    EXPECT_EQ(Cryptography::Decrypt(raw.getString(soundKey).value()), "False");
    EXPECT_FALSE(raw.hasKey("GlobalSettings.SoundOn")) << "no key is stored in clear text";
}

TEST_F(UserPreferencesTest, ALaterStartKeepsTheFirstRunDate) {
    startRun();
    auto first = today();
    // The clock moves from 7 March to 16 April 2024. startRun() leaves the clock alone, so the
    // second run sees the later day and would store it if it took itself for a first start.
    setNow(WallClock::Now() + std::chrono::days{40});
    startRun();
    EXPECT_FALSE(GlobalSettings::FirstRun);
    EXPECT_EQ(GlobalSettings::FirstRunDate, first);
    EXPECT_EQ(GlobalSettings::RunCntValue, 2);
}

// Each pass is a full start that reads the count the previous one saved. Run 50 reaches 50, and
// runs 51 to 60 must stay there, both in memory and on disk.
TEST_F(UserPreferencesTest, TheStartCounterStopsAtFifty) {
    for (int run = 1; run <= 60; ++run) {
        startRun();
        ASSERT_EQ(GlobalSettings::RunCntValue, std::min(run, 50)) << "run " << run;
    }
    EXPECT_EQ(storedOnDisk()["GlobalSettings.RunCntValue"], "50");
}

// The stored count is text so that a row can hold something that isn't a number. The expected
// value already includes the start under test.
struct BadCount {
    const char* name;
    const char* stored;
    std::int32_t expected;
    friend void PrintTo(const BadCount& c, std::ostream* os) { *os << c.stored; }
};

class StartCounterTest : public SettingsFixture, public ::testing::WithParamInterface<BadCount> {};

TEST_P(StartCounterTest, StoredCountsOutsideTheRangeAreHeldInside) {
    storeOnDisk({{"GlobalSettings.RunCntValue", GetParam().stored}});
    startRun();
    EXPECT_EQ(GlobalSettings::RunCntValue, GetParam().expected);
    // Only the count is stored, so this also shows that a missing date, language or version is no
    // reason to warn.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

// Text that can't be read ends at 1, as on a first start. 99999999999 is beyond the 32-bit limit
// of 2147483647 and counts as unreadable, so it gives 1 and not the cap of 50 that 1000 gives.
INSTANTIATE_TEST_SUITE_P(Counts, StartCounterTest,
                         ::testing::Values(BadCount{"Negative", "-7", 1},
                                           BadCount{"AboveTheCap", "1000", 50},
                                           BadCount{"NotANumber", "many", 1},
                                           BadCount{"TooBigForInt", "99999999999", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CorrectedValue {
    const char* name;
    const char* key;
    const char* stored;
    friend void PrintTo(const CorrectedValue& c, std::ostream* os) {
        *os << c.key << '=' << c.stored;
    }
};

class CorrectedValueTest : public SettingsFixture,
                           public ::testing::WithParamInterface<CorrectedValue> {};

// A bad value that was corrected only in memory would be found again, and warned about again, at
// each start. The row's value is therefore the only one stored, and three starts run against the
// same file.
TEST_P(CorrectedValueTest, IsWrittenBackSoOnlyTheFirstStartWarns) {
    storeOnDisk({{GetParam().key, GetParam().stored}});
    startRun();
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "the first start notices it";
    // Only a difference is checked, because the right replacement varies by row; the exact values
    // for the count, the date and the language are checked in tests of their own.
    EXPECT_NE(storedOnDisk()[GetParam().key], GetParam().stored) << "the correction is on disk";
    // Drops the warning of the first start so that the loop below sees the later two starts alone.
    log.clear();
    startRun();
    startRun();
    for (auto& line : log.lines())
        EXPECT_LT(line.level, LogLevel::Warning) << line.message;
}

INSTANTIATE_TEST_SUITE_P(
    Values, CorrectedValueTest,
    ::testing::Values(CorrectedValue{"CountAboveTheCap", "GlobalSettings.RunCntValue", "1000"},
                      CorrectedValue{"CountNotANumber", "GlobalSettings.RunCntValue", "many"},
                      CorrectedValue{"SwitchNotABool", "GlobalSettings.SoundOn", "loud"},
                      CorrectedValue{"LanguageOfNoOne", "GlobalSettings.CurrentLanguage", "99"},
                      CorrectedValue{"DateThatDoesNotRead", "GlobalSettings.FirstRunDate", "soon"},
                      CorrectedValue{"SettingNotOfItsType",
                                     "GlobalSettings.InterstitalShowFrequencyInSec",
                                     "two minutes"}),
    [](const auto& info) { return std::string(info.param.name); });

// FirstRun depends on the date and not on the counter: the date is in a form the loader doesn't
// read, so the start counts as the first, yet the stored 9 still goes on to 10.
TEST_F(UserPreferencesTest, ADateThatDoesNotReadCountsAsAFirstStartAndIsReplaced) {
    storeOnDisk(
        {{"GlobalSettings.FirstRunDate", "2023-01-05"}, {"GlobalSettings.RunCntValue", "9"}});
    startRun();
    EXPECT_TRUE(GlobalSettings::FirstRun);
    EXPECT_EQ(GlobalSettings::FirstRunDate, today());
    EXPECT_EQ(storedOnDisk()["GlobalSettings.FirstRunDate"], PolishDate::Format(today()));
    EXPECT_EQ(GlobalSettings::RunCntValue, 10);
}

// One bad entry must not stop the load. Of the five entries, "loud" and "two minutes" fail and
// keep their defaults, while "false", "3" and "TRUE" are taken.
TEST_F(UserPreferencesTest, AStoredValueOfTheWrongTypeKeepsItsDefaultAndTheOthersLoad) {
    storeOnDisk({{"GlobalSettings.SoundOn", "loud"},
                 {"GlobalSettings.MusicOn", "false"},
                 {"GlobalSettings.InterstitalShowFrequencyInSec", "two minutes"},
                 {"GlobalSettings.InterstitialShowAfterRunCnt", "3"},
                 {"GlobalSettings.UseNimbusAds", "TRUE"}});
    startRun();
    EXPECT_TRUE(GlobalSettings::SoundOn) << "unreadable: default";
    EXPECT_FALSE(GlobalSettings::MusicOn) << "booleans read in any letter case";
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 0);
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 3);
    EXPECT_TRUE(GlobalSettings::UseNimbusAds);
    // One warning for each unreadable entry; the two checks below make sure that each names its
    // own key.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.countContaining("GlobalSettings.SoundOn"), 1u);
    EXPECT_EQ(log.countContaining("GlobalSettings.InterstitalShowFrequencyInSec"), 1u);
}

TEST_F(UserPreferencesTest, AStoredLanguageWinsOverTheSystemAndTheTextsFollowIt) {
    // The date is in the stored form: year, Polish month name, day, here 1 March 2024. It keeps
    // this from being a first start, which would choose voice-over by language.
    storeOnDisk({{"GlobalSettings.CurrentLanguage", std::to_string(int(LanguageEnum::Polish))},
                 {"GlobalSettings.FirstRunDate", "2024.marca.01"}});
    setLocales({"de_DE"});
    startRun();
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Polish);
    EXPECT_EQ(Localization::currentLanguage(), "Polish");
    EXPECT_TRUE(GlobalSettings::VoiceoverOn) << "not a first start, nothing stored: on";
}

// 99 is no LanguageEnum value, so the system locale decides as if nothing were stored, and the
// number of French replaces the 99 on disk.
TEST_F(UserPreferencesTest, AStoredLanguageNumberOutsideTheGameIsIgnored) {
    storeOnDisk({{"GlobalSettings.CurrentLanguage", "99"}});
    setLocales({"fr_FR"});
    startRun();
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::French);
    EXPECT_EQ(storedOnDisk()["GlobalSettings.CurrentLanguage"],
              std::to_string(int(LanguageEnum::French)));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

// With no date stored this is a first start, and English would switch voice-over on; the stored
// False has to win over that.
TEST_F(UserPreferencesTest, AStoredVoiceOverSwitchIsKeptWhateverTheLanguage) {
    storeOnDisk({{"GlobalSettings.VoiceoverOn", "False"}});
    setLocales({"en_GB"});
    startRun();
    EXPECT_FALSE(GlobalSettings::VoiceoverOn);
}

TEST_F(UserPreferencesTest, AChangedVersionIsStored) {
    storeOnDisk({{"Application.version", "0.9"}});
    startRun();
    EXPECT_EQ(storedOnDisk()["Application.version"], kVersion);
}

TEST_F(UserPreferencesTest, TheLoadRunsOncePerRunAndThenAnnouncesTheLoadedSettings) {
    auto probe = std::make_shared<SettingsChangedProbe>();
    storeOnDisk({{"GlobalSettings.SoundOn", "False"}, {"GlobalSettings.RunCntValue", "4"}});
    // Subscribed before the start, since the message is published during it and a later subscriber
    // would miss it.
    Events::EventAggregator::Instance().SubscribeEvent(probe);
    startRun();
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_TRUE(probe->seen[0].fromSettings);
    EXPECT_EQ(probe->seen[0].what, "");
    // The stored 4 plus this start gives 5. A message sent too early would carry the start value
    // instead.
    EXPECT_EQ(probe->seen[0].runCount, 5) << "published after the load, not before";
    EXPECT_FALSE(probe->seen[0].soundOn);

    // The next scene's UserPreferences neither loads nor counts again.
    loadScene(R"({"objects": [{"name": "Next"}]})", "Next");
    // addPreferences() doesn't reset the process, so the mark that the load has run is still set,
    // unlike after startRun().
    addPreferences();
    EXPECT_EQ(GlobalSettings::RunCntValue, 5);
    EXPECT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(storedOnDisk()["GlobalSettings.RunCntValue"], "5");
}

// One setting to change, and the text its key must then hold. The name also serves as the
// WhatHasChanged of the message, and apply is a plain function pointer, so its lambda can't
// capture anything.
struct Change {
    const char* name;
    void (*apply)();
    const char* key;
    const char* expected;
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class SaveOnChangeTest : public SettingsFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(SaveOnChangeTest, EveryAnnouncedChangeIsOnDiskAndLoadsAtTheNextStart) {
    startRun();
    GetParam().apply();
    Events::EventAggregator::Instance().PublishEvent(Changed(false, GetParam().name));
    EXPECT_EQ(storedOnDisk()[GetParam().key], GetParam().expected);
    // The second start loads the changed value and writes its own keys back, which must not put
    // the old value in its place.
    startRun();
    EXPECT_EQ(storedOnDisk()[GetParam().key], GetParam().expected) << "the load keeps it";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SaveOnChangeTest,
    ::testing::Values(Change{"SoundOn", [] { GlobalSettings::SoundOn = false; },
                             "GlobalSettings.SoundOn", "False"},
                      Change{"MusicOn", [] { GlobalSettings::MusicOn = false; },
                             "GlobalSettings.MusicOn", "False"},
                      Change{"VoiceoverOn", [] { GlobalSettings::VoiceoverOn = false; },
                             "GlobalSettings.VoiceoverOn", "False"},
                      Change{"UseNimbusAds", [] { GlobalSettings::UseNimbusAds = true; },
                             "GlobalSettings.UseNimbusAds", "True"},
                      Change{"InterstitalShowFrequencyInSec",
                             [] { GlobalSettings::InterstitalShowFrequencyInSec = 120; },
                             "GlobalSettings.InterstitalShowFrequencyInSec", "120"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserPreferencesTest, TheSwitchesLoadAsTheyWereSaved) {
    startRun();
    GlobalSettings::SoundOn = false;
    GlobalSettings::MusicOn = false;
    GlobalSettings::ShowForRussians = true;
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 7;
    // The message names no setting, and all four changes must still be saved by this one publish.
    Events::EventAggregator::Instance().PublishEvent(Changed(false));
    startRun();
    EXPECT_FALSE(GlobalSettings::SoundOn);
    EXPECT_FALSE(GlobalSettings::MusicOn);
    EXPECT_TRUE(GlobalSettings::ShowForRussians);
    EXPECT_EQ(GlobalSettings::ShowInAppReviewOnQuitRunCnt, 7);
}

struct LanguageChange {
    LanguageEnum language;
    bool voiceover;
    friend void PrintTo(const LanguageChange& c, std::ostream* os) {
        *os << "language " << int(c.language);
    }
};

class LanguageChangeTest : public SettingsFixture,
                           public ::testing::WithParamInterface<LanguageChange> {};

// A row that expects voice-over on starts in Turkish, where it is off, and a row that expects it
// off starts in English. Polish thus goes from off to on, and Czech from on to off.
TEST_P(LanguageChangeTest, ChoosingALanguageSwitchesVoiceOverByItsLinesAndStoresBoth) {
    setLocales({GetParam().voiceover ? "tr_TR" : "en_US"}); // start from the other state
    startRun();
    // If both states were already equal, the check after the change would pass without any switch
    // having happened.
    ASSERT_NE(GlobalSettings::VoiceoverOn, GetParam().voiceover);
    GlobalSettings::CurrentLanguage = GetParam().language;
    // The test sets only the language; the new voice-over state comes from the handling of this
    // message and has to be in place before the save.
    Events::EventAggregator::Instance().PublishEvent(Changed(false, "CurrentLanguage"));
    EXPECT_EQ(GlobalSettings::VoiceoverOn, GetParam().voiceover);
    auto stored = storedOnDisk();
    EXPECT_EQ(stored["GlobalSettings.VoiceoverOn"], GetParam().voiceover ? "True" : "False");
    EXPECT_EQ(stored["GlobalSettings.CurrentLanguage"], std::to_string(int(GetParam().language)));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageChangeTest,
                         ::testing::Values(LanguageChange{LanguageEnum::Czech, false},
                                           LanguageChange{LanguageEnum::Polish, true},
                                           LanguageChange{LanguageEnum::Norwegian, false},
                                           LanguageChange{LanguageEnum::Arabic, true}));

// The load announces itself with FromSettings true, and saving in answer would be a needless
// write. Two settings are changed first so that a wrong save would alter the bytes of the file.
TEST_F(UserPreferencesTest, TheMessageOfTheLoadItselfStoresNothing) {
    startRun();
    auto before = TempFolder::read(file());
    GlobalSettings::SoundOn = false;
    GlobalSettings::CurrentLanguage = LanguageEnum::Czech;
    Events::EventAggregator::Instance().PublishEvent(Changed(true));
    EXPECT_EQ(TempFolder::read(file()), before);
    // A value put into the store but not saved would leave the file equal and still reach the disk
    // with the next save.
    EXPECT_FALSE(Preferences::store().hasUnsavedChanges());
}

TEST_F(UserPreferencesTest, AChangeWithoutAFolderKeepsTheGameGoing) {
    startRun();
    // No folder can be created below a regular file, so the save has to fail on any system. The
    // change must still hold in memory, with one error logged.
    TempFolder::write(dir / "blocker", ""); // a file where the folder should be: nothing saves
    Preferences::setFolder(dir / "blocker" / "preferences");
    GlobalSettings::SoundOn = false;
    Events::EventAggregator::Instance().PublishEvent(Changed(false, "SoundOn"));
    EXPECT_FALSE(GlobalSettings::SoundOn);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

} // namespace
} // namespace wm::test
