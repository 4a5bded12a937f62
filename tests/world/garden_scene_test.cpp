// The garden as the game ships it: it loads cleanly, and every thing a child sees there answers
// a touch with a sound (and a movement, checked by the components' own tests).

#include "core/settings/user_preferences.h"
#include "platform/core/random.h"
#include "platform/storage/preferences.h"
#include "world/world_fixture.h"

#include <filesystem>

namespace wm::test {
namespace {

// Every test here runs against the whole garden scene, loaded afresh with an empty preferences
// folder and a fixed random seed, so neither stored settings nor an earlier test can change what
// it sees.
class GardenScene : public WorldFixture {
protected:
    void SetUp() override {
        // The name is the same for all tests of a run, so each relies on TearDown having removed
        // the folder.
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_garden_prefs_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        // The folder is switched before the scene loads, so that loading and running it do not
        // touch the real preferences.
        Preferences::setFolder(prefsDir_);
        UserPreferences::ResetInitialized();
        // Seeding before the load makes the random choices at start-up repeatable too.
        Random::seed(3);
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene2Garden.json");
        // A missing scene file ends SetUp here, before the empty optional is read, and the test
        // body is then skipped.
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene2Garden");
        stepSeconds(9); // the first snail turns up
    }
    void TearDown() override {
        // The override is taken back before the folder is deleted, so that preferences never point
        // at a removed place.
        Preferences::setFolder(std::nullopt);
        UserPreferences::ResetInitialized();
        std::filesystem::remove_all(prefsDir_);
    }
    // A missing object fails the test but yields the origin instead of stopping, so the remaining
    // spots are still tried.
    Vec2 at(const std::string& path) {
        auto* o = object(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().position().xy() : Vec2{};
    }

    std::filesystem::path prefsDir_;
};

// The log already covers the load and the nine seconds run in SetUp, so no further stepping is
// needed.
TEST_F(GardenScene, LoadsAndRunsWithoutAWarning) {
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    EXPECT_NE(object("Snails")->children().size(), 0u);
}

TEST_F(GardenScene, EverythingAChildSeesAnswersATouch) {
    struct Spot {
        const char* what;
        // Called just before the tap rather than when the table is built, because things may have
        // moved while earlier spots were tried.
        std::function<Vec2()> where;
        const char* sound; // any of several, split by '|'
    };
    std::vector<Spot> spots = {
        {"sun", [&] { return at("SunMoon/sun"); }, "Sounds/chime_2"},
        {"cloud", [&] { return at("Clouds/cloudSkyLeft"); },
         "Sounds/rain_shower|Sounds/thunder_soft|Sounds/cloud_puff"},
        {"fruit tree", [&] { return at("FruitTree") + Vec2(-1.3f, 4.3f); }, "Sounds/rustle_1"},
        {"fruit", [&] { return at("FruitTree/Fruit Apple"); }, "Sounds/fruit_fall"},
        {"owl tree", [&] { return at("AnimalTree") + Vec2(-1.0f, 2.9f); }, "Sounds/owl_hoot"},
        {"spider", [&] { return at("AnimalTree/SpiderSpot/Spider") + Vec2(0, -0.4f); },
         "Sounds/spider_boing"},
        {"windmill blades", [&] { return at("Windmill/Blades") + Vec2(0.9f, 0.9f); },
         "Sounds/whoosh_1"},
        {"windmill mast", [&] { return at("Windmill") + Vec2(0, 0.6f); }, "Sounds/mill_creak"},
        {"sunflower", [&] { return at("Sunflower") + Vec2(0, 3.9f); }, "Sounds/sunflower_song"},
        {"fence", [&] { return at("Fence/Fence Left") + Vec2(-1.2f, 0.5f); }, "Sounds/tap_soft"},
        {"bird", [&] { return at("Bird Blue") + Vec2(0, 0.35f); }, "Sounds/flutter|Sounds/tweet"},
        {"tulip", [&] { return at("StandingFlowers/Tulip Left") + Vec2(0, 1.0f); },
         "Sounds/flower_sing"},
        {"flower bed", [&] { return at("FlowerBed"); }, "Sounds/flower_grow_2"},
        {"grass", [&] { return at("WormGround") + Vec2(1.0f, 0); }, "Sounds/pop_2"},
        {"snail",
         [&] {
             // Indexing the first child relies on a snail having arrived during SetUp.
             return object("Snails")->children()[0]->transform().position().xy() + Vec2(0, 0.35f);
         },
         "Sounds/worm_squeak"},
        {"bubble wand", [&] { return at("BubbleWand"); }, "Sounds/bubble_1"},
        {"bee", [&] { return at("Bees/Bee Left"); }, "Sounds/buzz"},
    };
    for (auto& s : spots) {
        SCOPED_TRACE(s.what);
        // Forgets sounds from the previous spot and the wait after it, so only this tap can
        // satisfy the check.
        recorder().clearPlays();
        Vec2 p = s.where();
        tapWorld(p);
        step(2);
        std::string heard;
        for (auto& clip : played())
            heard += clip + " ";
        bool found = false;
        std::string wanted = s.sound;
        // Tries each alternative in turn. For "Sounds/flutter|Sounds/tweet" the bar is at 14, so
        // the first name is characters 0 to 13 and the second starts at 15. With no bar left,
        // substr takes the rest and the loop ends.
        for (std::size_t from = 0; from <= wanted.size();) {
            auto bar = wanted.find('|', from);
            std::string one = wanted.substr(from, bar == std::string::npos ? bar : bar - from);
            found = found || heard.find(one) != std::string::npos;
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        EXPECT_TRUE(found) << "heard: " << heard;
        stepSeconds(3.5); // let the reaction end before the next spot
    }
}

TEST_F(GardenScene, ATapOnTheEmptySkyLetsSomethingFlyOut) {
    // Counted relative to what is there, since the sky area may already have children after SetUp.
    std::size_t before = object("SkyArea")->children().size();
    tapWorld({7.8f, 1.2f});
    EXPECT_EQ(object("SkyArea")->children().size(), before + 1);
}

} // namespace
} // namespace wm::test
