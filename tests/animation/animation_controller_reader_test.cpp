// Reading animation controllers: the format, and bad data that makes one state inert with one
// warning instead of breaking the file.

#include "harness/log_capture.h"
#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animation_controller_reader.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wm::test {
namespace {

using Json = nlohmann::json;

// Json::parse throws on malformed text, so this helper takes only well-formed JSON; a truncated
// file is tested through the library below.
AnimationControllerReader::Result readText(const std::string& text) {
    return AnimationControllerReader::read(Json::parse(text), "Test");
}

// One controller uses scale, position, sprite, color and active tracks together, so the checks
// also cover how tracks from different states share channels.
TEST(AnimationControllerReader, ReadsStatesTracksAndLinks) {
    LogCapture log;
    auto r = readText(R"({
        "default": "Idle",
        "states": {
            "Idle": {"loop": true, "length": 2},
            "In": {"next": "Idle", "tracks": {
                ".": {"scale": [[0, 0], [0.3, [1.2, 1.1]], [0.5, 1]],
                      "position": [[0, [1, 2]], [0.25, [3, 4]]]},
                "face/eyes": {"sprite": [[0, "a/open"], [0.4, "a/closed"]],
                              "color": [[0, "#ff000080"], [0.1, [0, 1, 0]]],
                              "active": [[0, true], [0.2, false]]}}},
            "Out": {"tracks": {".": {"scale": [[0.2, 1], [0, 0.5]]}}}
        }})");
    // Stops the test here on failure, because the controller is dereferenced next.
    ASSERT_TRUE(r.controller) << r.error;
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    const auto& c = *r.controller;
    EXPECT_EQ(c.defaultState, "Idle");
    const auto& idle = c.states[std::size_t(c.find("Idle"))];
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.length, 2);
    const auto& in = c.states[std::size_t(c.find("In"))];
    EXPECT_FALSE(in.loop);
    EXPECT_EQ(in.next, "Idle");
    // "In" gives no length. Its tracks end at 0.5 (scale), 0.25, 0.4, 0.1 and 0.2, and the latest
    // of these counts.
    EXPECT_FLOAT_EQ(in.length, 0.5f) << "the length defaults to the last key";
    // Two tracks on the object itself and three on "face/eyes".
    ASSERT_EQ(in.tracks.size(), 5u);
    // Tracks are told apart by property, so the test does not depend on the order in which the
    // reader stores them.
    for (auto& t : in.tracks) {
        if (t.property == AnimationProperty::Scale) {
            // The first scale key is the bare number 0, the second the pair [1.2, 1.1], so index 1
            // shows both spellings on the y axis.
            EXPECT_EQ(t.keys[0].value[1], 0) << "a single number scales both axes";
            EXPECT_FLOAT_EQ(t.keys[1].value[1], 1.1f);
        }
        if (t.property == AnimationProperty::Position) EXPECT_EQ(t.components, 2) << "z stays free";
        if (t.property == AnimationProperty::Color) {
            // The last two hex digits are alpha: 80 is 128 of 255. The second key has only three
            // numbers, and its alpha becomes 1.
            EXPECT_NEAR(t.keys[0].value[3], 128 / 255.f, 1e-6);
            EXPECT_EQ(t.keys[1].value[3], 1);
        }
        if (t.property == AnimationProperty::Sprite) EXPECT_EQ(t.keys[1].sprite, "a/closed");
        // Active values are kept as numbers, so false is read back as 0.
        if (t.property == AnimationProperty::Active) EXPECT_EQ(t.keys[1].value[0], 0);
        // A track's channel is an index into the controller's own list, and both sides must agree
        // on the property.
        EXPECT_EQ(c.channels[std::size_t(t.channel)].property, t.property);
    }
    const auto& out = c.states[std::size_t(c.find("Out"))];
    // The file lists 0.2 before 0, so the first key has time 0 only if the reader sorts.
    EXPECT_EQ(out.tracks[0].keys[0].time, 0) << "keys are sorted by time";
    auto inScale = std::find_if(in.tracks.begin(), in.tracks.end(),
                                [](auto& t) { return t.property == AnimationProperty::Scale; });
    ASSERT_NE(inScale, in.tracks.end());
    // "In" and "Out" both scale the object itself, and must therefore point to the same channel.
    EXPECT_EQ(out.tracks[0].channel, inScale->channel) << "one channel per path and property";
    // "In" brings five channels; "Out" reuses one of them and "Idle" has no tracks.
    EXPECT_EQ(c.channels.size(), 5u);
}

// Each text is valid JSON of the wrong shape: a list, an object without states, states given as a
// list, and a bare string. The reader must answer with an error text and no controller.
TEST(AnimationControllerReader, NotAControllerIsAnError) {
    for (const char* text : {"[]", "{}", R"({"states": []})", R"("Idle")"}) {
        auto r = readText(text);
        EXPECT_FALSE(r.controller) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

// One row of bad data. The name becomes part of the test's name, and the state is raw JSON pasted
// in as the value of "Bad".
struct BadState {
    const char* name;
    const char* state;
    const char* mentioned; // the warning names the problem
};

class BrokenState : public ::testing::TestWithParam<BadState> {};

// Puts one broken state beside a good one and checks that the damage stays inside it: one warning
// that names the state and the problem, no tracks, no channels, and a neighbour that still works.
TEST_P(BrokenState, IsOneWarningAndTheStateMovesNothing) {
    LogCapture log;
    const std::string good = R"("Good": {"tracks": {".": {"rotation": [[0, 0], [1, 90]]}}})";
    // The default is "Good", so no warning about a missing default state can disturb the count of
    // one.
    auto r = readText(R"({"default": "Good", "states": {)" + good + R"(, "Bad": )" +
                      GetParam().state + "}}");
    ASSERT_TRUE(r.controller) << "bad data in one state must not break the file";
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.countContaining("'Bad'"), 1u);
    EXPECT_EQ(log.countContaining(GetParam().mentioned), 1u) << log.lines().back().message;
    const auto& bad = r.controller->states[std::size_t(r.controller->find("Bad"))];
    EXPECT_FALSE(bad.usable);
    EXPECT_TRUE(bad.tracks.empty());
    // The one channel belongs to the rotation of "Good".
    EXPECT_EQ(r.controller->channels.size(), 1u) << "a broken state binds nothing";
    EXPECT_TRUE(r.controller->states[std::size_t(r.controller->find("Good"))].usable);
}

// The rows go from faults inside a track, through wrong types for the state's own keys, to a state
// that is no object at all. The last argument turns the row's name into the test's name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Data, BrokenState,
    ::testing::Values(
        BadState{"UnknownProperty", R"({"tracks": {".": {"size": [[0, 1]]}}})", "size"},
        BadState{"KeysNotAList", R"({"tracks": {".": {"scale": 1}}})", "keys"},
        BadState{"NoKeys", R"({"tracks": {".": {"scale": []}}})", "keys"},
        BadState{"KeyNotAPair", R"({"tracks": {".": {"scale": [[0]]}}})", "[time, value]"},
        BadState{"NegativeTime", R"({"tracks": {".": {"scale": [[-1, 1]]}}})", "time"},
        BadState{"ColourOutOfRange", R"({"tracks": {".": {"color": [[0, [2, 0, 0]]]}}})", "0..1"},
        BadState{"BadHexColour", R"({"tracks": {".": {"color": [[0, "#12"]]}}})", "#12"},
        BadState{"MixedPositionSizes",
                 R"({"tracks": {".": {"position": [[0, [0, 0]], [1, [0, 0, 0]]]}}})", "mix"},
        BadState{"EmptySpriteName", R"({"tracks": {".": {"sprite": [[0, ""]]}}})", "sprite name"},
        BadState{"ActiveNotABool", R"({"tracks": {".": {"active": [[0, 1]]}}})", "true or false"},
        BadState{"RotationNotANumber", R"({"tracks": {".": {"rotation": [[0, "90"]]}}})", "number"},
        BadState{"LoopNotABool", R"({"loop": "yes"})", "true or false"},
        BadState{"NegativeLength", R"({"length": -1})", "length"},
        BadState{"TracksNotAnObject", R"({"tracks": [1]})", "tracks"},
        BadState{"StateNotAnObject", R"(3)", "object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both kinds of link to a state can point nowhere: the controller's default and a state's "next".
// Each costs one warning and is emptied, while the controller itself still loads.
TEST(AnimationControllerReader, MissingDefaultOrNextStateIsOneWarningAndDropped) {
    LogCapture log;
    auto r = readText(R"({"default": "Gone", "states": {"In": {"next": "Away"}, "Idle": {}}})");
    ASSERT_TRUE(r.controller);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.countContaining("'Gone'"), 1u);
    EXPECT_EQ(log.countContaining("'Away'"), 1u);
    EXPECT_EQ(r.controller->defaultState, "");
    EXPECT_EQ(r.controller->states[std::size_t(r.controller->find("In"))].next, "");
}

// A misspelt key must not cost the whole state: it is named in a warning and the valid length
// beside it keeps the state usable.
TEST(AnimationControllerReader, UnknownStateKeyIsWarnedAndIgnored) {
    LogCapture log;
    auto r = readText(R"({"states": {"Idle": {"lop": true, "length": 1}}})");
    ASSERT_TRUE(r.controller);
    EXPECT_EQ(log.countContaining("'lop'"), 1u);
    EXPECT_TRUE(r.controller->states[0].usable);
}

// Gives each test its own scenes directory on disk, so that the library's loading by name runs
// against real files.
class AnimationControllerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes directory is shared by the whole process, so the old one is kept for TearDown
        // to put back.
        saved_ = Resources::scenesDir();
        // The test's own name is part of the path, which keeps tests of this fixture out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("wm_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "animations");
        Resources::setScenesDir(dir_);
    }
    void TearDown() override {
        // Restored before the deletion, so the setting does not point to a directory that is gone.
        Resources::setScenesDir(saved_);
        std::filesystem::remove_all(dir_);
    }
    // Takes the name without its extension, in the form the library is asked for.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "animations" / (name + ".json")) << text;
    }
    std::filesystem::path saved_, dir_;
};

TEST_F(AnimationControllerFiles, LoadsByNameOnceAndReportsMissingOrBrokenFiles) {
    write("FileTestPop", R"({"default": "Idle", "states": {"Idle": {}}})");
    // The text ends right after the colon, so parsing itself fails.
    write("FileTestBroken", R"({"states": )");
    // The library is a single shared instance, hence file names that belong to this test alone.
    auto& lib = AnimationControllerLibrary::instance();
    LogCapture log;
    auto a = lib.get("FileTestPop");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "FileTestPop");
    // Compares the returned handles, not the contents: a second parse would give a different
    // object.
    EXPECT_EQ(lib.get("FileTestPop"), a) << "parsed once and kept";
    EXPECT_FALSE(lib.get("FileTestMissing"));
    EXPECT_FALSE(lib.get("FileTestBroken"));
    EXPECT_FALSE(lib.get("../escape"));
    // One error each for the missing file, the broken file and the name that steps out of the
    // folder; the good file adds none.
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
    EXPECT_EQ(log.countContaining("FileTestMissing"), 1u);
    EXPECT_EQ(log.countContaining("FileTestBroken"), 1u);
}

// Checks the real data, so a slip in a controller file fails here instead of showing up as an
// inert state in the game.
TEST(AnimationControllerData, EveryShippedControllerReadsWithoutWarnings) {
    auto dir = std::filesystem::path(MEADOW_SOURCE_SCENES) / "animations";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // A fresh capture for each file ties the warning count to that file.
        LogCapture log;
        auto text = Resources::readText(entry.path());
        ASSERT_TRUE(text);
        // Adds the text directly under the file's stem, so the test does not depend on the current
        // scenes directory.
        auto c = AnimationControllerLibrary::instance().add(entry.path().stem().string(), *text);
        ASSERT_TRUE(c) << entry.path().filename();
        EXPECT_EQ(log.count(LogLevel::Warning), 0u) << entry.path().filename();
        EXPECT_FALSE(c->defaultState.empty()) << entry.path().filename();
        for (auto& s : c->states)
            EXPECT_TRUE(s.usable) << entry.path().filename() << " " << s.name;
    }
    // Without this, a directory with no controllers would pass the loop unnoticed.
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace wm::test
