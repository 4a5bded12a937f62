// A toddler's minute and a bit in the garden: random taps, swipes, drags and many fingers, with
// the child lock on so the back key cannot leave. Nothing logs an error, no sequence fails, and
// every dispatcher stays within its limit.

#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "platform/input/monkey_input.h"
#include "platform/storage/preferences.h"
#include "platform/tasks/task_errors.h"
#include "world/dispatchers/flowers_dispatcher.h"
#include "world/dispatchers/objects_dispatcher.h"
#include "world/dispatchers/touch_template_dispatcher.h"
#include "world/world_fixture.h"

#include <filesystem>

namespace wm::test {
namespace {

class GardenMonkey : public WorldFixture {
protected:
    void SetUp() override {
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_garden_monkey_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        Preferences::setFolder(prefsDir_);
        UserPreferences::ResetInitialized();
        GlobalSettings::IsLockActive = true;
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene2Garden.json");
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene2Garden");
    }
    void TearDown() override {
        GlobalSettings::IsLockActive = false;
        Preferences::setFolder(std::nullopt);
        UserPreferences::ResetInitialized();
        std::filesystem::remove_all(prefsDir_);
    }
    std::filesystem::path prefsDir_;
};

TEST_F(GardenMonkey, FourThousandFramesOfToddlerInputLeaveNoErrorAndEveryDispatcherInItsLimit) {
    auto taskErrors = TaskErrors::reportedCount();
    MonkeyInput monkey(13, 1280, 720);
    for (int frame = 0; frame < 4000; ++frame) {
        monkey.feed(input());
        step();
        if (frame % 20) continue;
        EXPECT_LE(get<FlowersDispatcher>("FlowerBed")->liveCount(), 8);
        EXPECT_LE(get<TouchTemplateDispatcher>("WormGround")->liveCount(), 4);
        EXPECT_LE(get<TouchTemplateDispatcher>("SkyArea")->liveCount(), 5);
        EXPECT_LE(get<ObjectsDispatcher>("Chicks")->InstantiatedCount(), 1);
        // Snails over the limit are on their way out, one more per creation at most.
        EXPECT_LE(get<ObjectsDispatcher>("Snails")->InstantiatedCount(), 6);
    }
    EXPECT_EQ(runtime().scenes().activeSceneName(), "GameScene2Garden");
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Exception), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_EQ(TaskErrors::reportedCount(), taskErrors);
    EXPECT_GT(get<FlowersDispatcher>("FlowerBed")->liveCount(), 0) << "the monkey reached the bed";
}

} // namespace
} // namespace wm::test
