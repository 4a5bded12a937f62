// Clips by resource path: decoded once, exact lengths, and a missing or broken file is one
// warning naming it, then silence.

#include "harness/audio_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

using AudioClips = AudioFixture;

TEST_F(AudioClips, LoadByPathWithTheirNameAndExactLength) {
    auto beep = clip("Sounds/beep_500ms");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name(), "Sounds/beep_500ms");
    EXPECT_DOUBLE_EQ(beep->length(), 0.5);
    // Equality here means the same clip object, not merely one with the same content, so asking
    // again must come from a cache, and the name with its extension must lead to the same entry.
    EXPECT_EQ(clip("Sounds/beep_500ms"), beep) << "a clip is decoded once per run";
    EXPECT_EQ(clip("Sounds/beep_500ms.ogg"), beep) << "the extension may be given";
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(AudioClips, AMissingOrBrokenFileWarnsOnceNamingItAndGivesNone) {
    // The three are a file that does not exist, one that cannot be decoded, and a path that climbs
    // upwards, which gives no clip although its tail names one that loads.
    for (const char* path : {"Talks/hello_german", "Sounds/broken", "../Sounds/beep_500ms"}) {
        // Clearing first lets each path be counted alone. Two requests then have to leave one
        // warning, so a failure must be remembered just as a decoded clip is.
        log.clear();
        EXPECT_FALSE(clip(path)) << path;
        EXPECT_FALSE(clip(path)) << path;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << path;
        EXPECT_EQ(log.countContaining(path), 1u) << path;
    }
}

TEST_F(AudioClips, AnEmptyPathIsNoSoundWithoutAWarning) {
    EXPECT_FALSE(clip(""));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(AudioClips, SceneDataNamesClipsAndAMissingOneOnlyWarns) {
    loadScene(R"({"objects": [
        {"name": "Beeper", "components": [
            {"type": "AudioSource", "clip": "Sounds/beep_500ms", "volume": 0.5, "loop": true}]},
        {"name": "Mute", "components": [
            {"type": "AudioSource", "clip": "Sounds/not_made_yet", "playOnAwake": false}]}
    ]})");
    auto* beeper = object("Beeper")->getComponent<AudioSource>();
    ASSERT_TRUE(beeper->clip());
    EXPECT_EQ(beeper->clip()->name(), "Sounds/beep_500ms");
    EXPECT_FLOAT_EQ(beeper->volume(), 0.5f);
    EXPECT_TRUE(beeper->loop());
    // The component itself is still built and the scene still loads; only its clip stays empty.
    EXPECT_FALSE(object("Mute")->getComponent<AudioSource>()->clip());
    EXPECT_EQ(log.countContaining("Sounds/not_made_yet"), 1u);
}

TEST_F(AudioClips, AClipFieldThatIsNotAPathBreaksTheSceneLoad) {
    // A number where a path belongs is an error in the scene data, unlike a path with no file
    // behind it, so the load as a whole fails. The operation is asked for its result only after
    // the scenes have been updated.
    auto op =
        runtime().scenes().loadSceneFromText("Broken", R"({"objects": [{"name": "A", "components": [
            {"type": "AudioSource", "clip": 7}]}]})");
    runtime().scenes().update();
    EXPECT_TRUE(op->failed());
    EXPECT_GE(log.countContaining("sound path"), 1u);
}

} // namespace
} // namespace wm::test
