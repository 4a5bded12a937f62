// Whatever bytes the preference file holds, the start-up load neither crashes nor leaves a
// setting outside its range; a file that does not parse gives a fresh installation's values.

#include "core/settings/language_names.h"
#include "core/settings/save_to_user_pref.h"
#include "core/settings/settings_fixture.h"

#include <random>

namespace wm::test {
namespace {

// Each test writes the preference file, runs a start-up with startRun() and then checks the static
// settings it left behind.
class PreferencesFuzzTest : public SettingsFixture {
protected:
    void expectFreshInstallation(const std::string& what) {
        EXPECT_TRUE(GlobalSettings::FirstRun) << what;
        // The start that finds no usable file already counts as a run, so a fresh installation
        // shows 1 and not 0.
        EXPECT_EQ(GlobalSettings::RunCntValue, 1) << what;
        EXPECT_TRUE(GlobalSettings::SoundOn) << what;
        EXPECT_TRUE(GlobalSettings::MusicOn) << what;
        EXPECT_TRUE(GlobalSettings::VoiceoverOn) << what;
        EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::English) << what;
        EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 0) << what;
        EXPECT_FALSE(GlobalSettings::UseNimbusAds) << what;
    }
    void expectInRange(const std::string& what) {
        EXPECT_GE(GlobalSettings::RunCntValue, 1) << what;
        EXPECT_LE(GlobalSettings::RunCntValue, 50) << what;
        // Stops here when no language is set, because the next line dereferences the optional.
        ASSERT_TRUE(GlobalSettings::CurrentLanguage) << what;
        EXPECT_FALSE(LanguageNames::Name(*GlobalSettings::CurrentLanguage).empty()) << what;
        EXPECT_TRUE(GlobalSettings::FirstRunDate && GlobalSettings::FirstRunDate->ok()) << what;
    }
    void writeRaw(const std::string& bytes) {
        TempFolder::write(file(), bytes);
        // Clears whatever an earlier round left at the corrupt path, so that rounds do not affect
        // one another. remove() does not fail when there is no such file.
        std::filesystem::remove(KeyValueStore::corruptPathFor(file()));
    }
};

TEST_F(PreferencesFuzzTest, RandomBytesGiveTheDefaults) {
    std::mt19937_64 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(std::size_t(rng() % 600), '\0');
        for (auto& b : bytes)
            b = char(rng());
        // Rounds 1, 4, 7 and so on, a third of them. The length can be 0, and writing to bytes[0]
        // of an empty string is not allowed, hence the second condition.
        if (round % 3 == 1 && !bytes.empty()) bytes[0] = '{'; // gets past the first byte
        writeRaw(bytes);
        startRun();
        expectFreshInstallation("round " + std::to_string(round));
    }
}

TEST_F(PreferencesFuzzTest, EveryTruncationOfARealFileGivesTheDefaults) {
    startRun();
    // Both values differ from the defaults, so a cut file that was partly loaded would show up as
    // sound off or a count of 4. Publishing the change is what gets them written to the file.
    GlobalSettings::SoundOn = false;
    GlobalSettings::InterstitialShowAfterRunCnt = 4;
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
    std::string full = TempFolder::read(file()).value();
    // The object is complete only with its last brace, and each prefix tried ends before it. A cut
    // after the brace could leave a file that still parses.
    auto end = full.rfind('}');
    for (std::size_t length = 0; length < end; ++length) {
        writeRaw(full.substr(0, length));
        startRun();
        expectFreshInstallation("length " + std::to_string(length));
    }
    // Without this check the loop would also pass if the two values had never been saved at all.
    writeRaw(full);
    startRun();
    EXPECT_FALSE(GlobalSettings::SoundOn) << "the whole file still loads";
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 4);
}

// A file that parses, with the real keys and random values: each setting reads or keeps its
// default, none goes out of range.
TEST_F(PreferencesFuzzTest, RandomValuesUnderTheRealKeysStayInRange) {
    std::vector<std::string> keys = {"GlobalSettings.FirstRunDate",   "Application.version",
                                     "GlobalSettings.RunCntValue",    "GlobalSettings.SoundOn",
                                     "GlobalSettings.MusicOn",        "GlobalSettings.VoiceoverOn",
                                     "GlobalSettings.CurrentLanguage"};
    // Settings registered in SaveToUserPref are picked up by themselves; the seven keys above are
    // a fixed list and must be extended by hand.
    for (auto& e : SaveToUserPref::All())
        keys.push_back(e.Key());
    // Values at the edges: 49 and 50 at the top of the run count, 14 and 15 on either side of the
    // last language number, the limits of a 32-bit int and a number beyond them, a day that does
    // not exist, and bytes that are not UTF-8.
    const std::vector<std::string> pieces = {
        "True",         "false",          "0",        "-1",        "50", "49",
        "2147483647",   "-2147483648",    "14",       "15",        " 3", "",
        "2024.maja.31", "2024.lutego.30", "\xc3\x28", "9999999999"};
    std::mt19937_64 rng(11);
    for (int round = 0; round < 300; ++round) {
        KeyValueStore raw(file());
        // The store opens on the file of the round before, so without this the keys skipped below
        // would keep their old values instead of being missing.
        raw.deleteAll();
        for (auto& key : keys) {
            // Leaves out about a quarter of the keys, so missing settings are mixed with good and
            // bad ones.
            if (rng() % 4 == 0) continue;
            // The added "!" is outside the Base64 alphabet. The key is still encoded properly, so
            // the load does find the entry and has to refuse its value.
            std::string value = pieces[rng() % pieces.size()];
            // Sometimes a value that is not even Base64.
            raw.setString(Cryptography::Encrypt(key),
                          rng() % 8 == 0 ? value + "!" : Cryptography::Encrypt(value));
        }
        // Start-up reads the file, so the round means nothing unless the save succeeded.
        ASSERT_TRUE(raw.save());
        startRun();
        // Only ranges can be checked here, because a random value may well be a valid one for its
        // key.
        expectInRange("round " + std::to_string(round));
    }
}

} // namespace
} // namespace wm::test
