// Clips by resource path: decoded once while held, freed with the last scene that names them,
// exact lengths, and a missing or broken file is one warning naming it, then silence.

#include "harness/audio_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

using AudioClips = AudioFixture;

// `beep` keeps the clip held to the end of the test; the two later lookups rely on that to get the
// same object back.
TEST_F(AudioClips, LoadByPathWithTheirNameAndExactLength) {
    auto beep = clip("Sounds/beep_500ms");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name(), "Sounds/beep_500ms");
    EXPECT_DOUBLE_EQ(beep->length(), 0.5);
    EXPECT_EQ(clip("Sounds/beep_500ms"), beep) << "a held clip is not decoded again";
    EXPECT_EQ(clip("Sounds/beep_500ms.ogg"), beep) << "the extension may be given";
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// Looking each path up twice after clearing the log shows that the second failure adds no further
// warning. The last path has the name of a clip that does load, but behind a leading "../" it must
// give none.
TEST_F(AudioClips, AMissingOrBrokenFileWarnsOnceNamingItAndGivesNone) {
    for (const char* path : {"Talks/hello_german", "Sounds/broken", "../Sounds/beep_500ms"}) {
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
    // The component itself must still exist, since it is dereferenced here; only its clip is null.
    EXPECT_FALSE(object("Mute")->getComponent<AudioSource>()->clip());
    EXPECT_EQ(log.countContaining("Sounds/not_made_yet"), 1u);
}

TEST_F(AudioClips, LeavingASceneFreesTheClipsOnlyItNamed) {
    loadScene(R"({"objects": [{"name": "A", "components": [
        {"type": "AudioSource", "clip": "Sounds/beep_500ms", "playOnAwake": false},
        {"type": "AudioSource", "clip": "Sounds/beep_250ms", "playOnAwake": false}]}]})",
              "First");
    // Weak pointers, because a shared one held by the test would itself keep the clip alive and
    // `onlyFirst` could not expire. The pointer that clip() returns is gone at the end of the
    // statement.
    std::weak_ptr<const AudioClip> onlyFirst = clip("Sounds/beep_500ms");
    std::weak_ptr<const AudioClip> both = clip("Sounds/beep_250ms");
    loadScene(R"({"objects": [{"name": "B", "components": [
        {"type": "AudioSource", "clip": "Sounds/beep_250ms", "playOnAwake": false}]}]})",
              "Second");
    step();
    EXPECT_TRUE(onlyFirst.expired()) << "no loaded scene names it any more";
    ASSERT_FALSE(both.expired()) << "the next scene names it too";
    // The same object, so the clip passed from one scene to the next without being decoded again.
    EXPECT_EQ(object("B")->getComponent<AudioSource>()->clip(), both.lock());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(AudioClips, AClipFieldThatIsNotAPathBreaksTheSceneLoad) {
    // Loaded through the runtime directly to get hold of the operation, whose failed() is the
    // point here. A path without a file only warns, whereas a value of the wrong type fails the
    // whole load.
    auto op =
        runtime().scenes().loadSceneFromText("Broken", R"({"objects": [{"name": "A", "components": [
            {"type": "AudioSource", "clip": 7}]}]})");
    runtime().scenes().update();
    EXPECT_TRUE(op->failed());
    EXPECT_GE(log.countContaining("sound path"), 1u);
}

} // namespace
} // namespace wm::test
