// The farm and the menu as the game ships them, with their sky: drifting clouds (the ones painted
// before are real now), the sun up and the moon waiting, hopping jellies and a rooted flower, and
// every sky object answers a touch with a sound.

#include "core/settings/user_preferences.h"
#include "harness/expected_offline_errors.h"
#include "platform/softbody/rooted_jelly.h"
#include "platform/storage/preferences.h"
#include "world/sky/background_jelly_objects_controller.h"
#include "world/sky/cloud_dispatcher.h"
#include "world/sky/jelly_cloud_controller.h"
#include "world/sky_fixture.h"
#include "world/sun_moon/moon_controller.h"
#include "world/sun_moon/sun_controller.h"

#include <filesystem>

namespace wm::test {
namespace {

// Opens the farm and the menu from their shipped scene files, with preferences in a temporary
// folder, and looks at the sky once three seconds have passed. Each test opens its scene itself,
// since one of them goes through both. State is read from the components, and answers to touches
// from the sound recorder.
class SkyScenes : public SkyFixture {
protected:
    void SetUp() override {
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_sky_prefs_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        Preferences::setFolder(prefsDir_);
        UserPreferences::ResetInitialized();
    }
    void TearDown() override {
        // The preferences leave the folder before it is deleted, so nothing still points at it
        // when it goes.
        Preferences::setFolder(std::nullopt);
        UserPreferences::ResetInitialized();
        std::filesystem::remove_all(prefsDir_);
    }
    void open(const std::string& scene) {
        auto text =
            Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / (scene + ".json"));
        ASSERT_TRUE(text.has_value());
        loadScene(*text, scene);
        // Gives the clouds time to be sent out and the jellies time to land before anything is
        // checked.
        stepSeconds(3);
    }
    std::filesystem::path prefsDir_;
};

TEST_F(SkyScenes, TheFarmAndTheMenuHaveDriftingCloudsTheSunAndTheMoon) {
    for (const char* scene : {"GameScene1Farm", "Menu"}) {
        SCOPED_TRACE(scene);
        open(scene);
        auto* clouds = object("Clouds")->getComponent<CloudDispatcher>();
        ASSERT_NE(clouds, nullptr);
        EXPECT_EQ(clouds->clouds().size(), 5u) << "the two painted ones and three coming";
        auto* painted = object("Clouds/cloudSkyLeft")->getComponent<JellyCloudController>();
        EXPECT_TRUE(painted->isInitialized());
        EXPECT_LT(painted->MoveOnStartDistanceX, 0) << "it drifts";
        EXPECT_TRUE(object("SunMoon/sun")->getComponent<SunController>()->IsUp);
        EXPECT_FALSE(object("SunMoon/moon")->getComponent<MoonController>()->IsUp);
        // Errors known to come from being offline are let through; any other line above Info fails
        // and is printed.
        for (auto& line : log.lines())
            if (!IsExpectedOfflineError(line.message))
                EXPECT_EQ(line.level, LogLevel::Info) << line.message;
        // Without this the menu would be judged by the farm's lines as well.
        log.clear();
    }
}

TEST_F(SkyScenes, TheFarmsJelliesHopOnTheHillAndItsFlowerIsRooted) {
    open("GameScene1Farm");
    for (const char* name : {"BackgroundJelly1", "BackgroundJelly2"}) {
        SCOPED_TRACE(name);
        auto* jelly = object(name);
        ASSERT_NE(jelly, nullptr);
        EXPECT_EQ(jelly->layer(), BackgroundJellyObjectsController::kGroundLayer);
        float y = jelly->transform().position().y;
        // The jellies keep hopping, so a range of heights is checked and not one exact value.
        EXPECT_GT(y, -1.2f) << "on the hill, not fallen through it";
        EXPECT_LT(y, 0.5f);
    }
    EXPECT_TRUE(object("JellySprout")->getComponent<RootedJelly>()->hasTarget());
}

TEST_F(SkyScenes, EverySkyObjectOfTheFarmAnswersATapWithASound) {
    open("GameScene1Farm");
    for (const char* path :
         {"Clouds/cloudSkyLeft", "SunMoon/sun", "BackgroundJelly1", "JellySprout"}) {
        SCOPED_TRACE(path);
        recorder().clearPlays();
        Vec2 at = object(path)->transform().position().xy();
        // The flower is touched one unit above its position, the others right at theirs.
        if (std::string(path) == "JellySprout") at.y += 1;
        tapAt(pixelOf(at));
        // An answer may consist of more than one sound, so one is the least and not the exact
        // count.
        EXPECT_GE(played().size(), 1u);
        // Lets one answer run its course, so that its sounds do not count for the next object.
        stepSeconds(3.5);
    }
}

} // namespace
} // namespace wm::test
