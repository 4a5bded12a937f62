// The road as the game ships it: it loads cleanly, everything a child sees answers a tap, and
// under a toddler's random input its vehicles, balloons and confetti stay few.

#include "core/settings/user_preferences.h"
#include "harness/expected_offline_errors.h"
#include "platform/core/log.h"
#include "platform/input/monkey_input.h"
#include "platform/objects/world.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/preferences.h"
#include "world/toys/baloon_controller.h"
#include "world/vehicles/vehicles_dispatcher.h"
#include "world/world_fixture.h"

#include <cmath>
#include <filesystem>

namespace wm::test {
namespace {

// Plays the shipped road scene under the project's own physics layers, with saved preferences kept
// in a temporary folder. SetUp switches folder and layers before it loads the scene, and TearDown
// undoes both, so a test starts with a road that has already run for 1.5 seconds. The tests then
// tap, drag or feed random input and read the outcome from the sound recorder, the log and
// component fields. Things on the road move, so a position is looked up just before it is touched.
class RoadScene : public WorldFixture {
protected:
    void SetUp() override {
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_road_prefs_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        Preferences::setFolder(prefsDir_);
        // Comes after the folder switch, so that whatever is initialised again finds the test's
        // own folder in place.
        UserPreferences::ResetInitialized();
        // The road's lanes: which layers meet which is project data.
        PhysicsSettings::instance().loadFile(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                             "physics_settings.json");
        // Comes last, because loading already steps the physics for 1.5 seconds and the vehicles
        // must settle under the layer rules read above.
        load();
    }
    void TearDown() override {
        PhysicsSettings::instance().resetToDefaults();
        Preferences::setFolder(std::nullopt);
        UserPreferences::ResetInitialized();
        std::filesystem::remove_all(prefsDir_);
    }
    // A missing scene file ends this with a fatal failure; during SetUp that also keeps the test
    // body from running. The random input test calls it again in the middle of a run.
    void load() {
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene5Road.json");
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene5Road");
        stepSeconds(1.5); // vehicles settle on their wheels
    }
    Vec2 at(const std::string& path) { return object(path)->transform().position().xy(); }
    int liveChildren(const std::string& path) { return int(childNames(path).size()); }
    // Adds up every particle system below every scene root, so the limit checked with it is one
    // for the whole scene and not for a single emitter.
    int liveParticles() {
        int n = 0;
        for (auto& root : world().sceneRoots())
            for (auto* ps : root->getComponentsInChildren<ParticleSystem>(true))
                n += int(ps->particleCount());
        return n;
    }

    std::filesystem::path prefsDir_;
};

TEST_F(RoadScene, LoadsWithoutAWarning) {
    // The log covers the load and the 1.5 seconds of settling, so a warning from the first frames
    // fails this too.
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    EXPECT_NE(object("Small Vehicles"), nullptr);
    EXPECT_EQ(liveChildren("Big Place Left"), 1);
    EXPECT_EQ(liveChildren("Big Place Right"), 1);
}

TEST_F(RoadScene, EverythingAChildSeesAnswersATapWithASound) {
    struct Case {
        const char* path;
        // World units added to the object's position at the moment of the tap. The truck's horn is
        // tapped 0.6 to the left and 0.2 up, while its wheel and its light have rows and sounds of
        // their own.
        Vec2 offset;
        const char* sound;
    } cases[] = {{"Balloons/Balloon Red", {0, 0}, "Sounds/road_balloon_pop"},
                 {"Sky Toys/Kite", {0, 0}, "Sounds/road_whoosh_kite"},
                 {"Sky Toys/Basket Balloon", {0, 0}, "Sounds/road_burner"},
                 {"SunMoon/sun", {0, 0}, "Sounds/chime_2"},
                 {"Lamp Middle/Glow", {0, 0}, "Sounds/road_light_click"},
                 {"Fireworks", {0, 0.6f}, "Sounds/road_cheer"},
                 {"Rocket Crate", {0, 0.5f}, "Sounds/road_rocket_launch"},
                 {"Big Place Left/Fire Truck", {-0.6f, 0.2f}, "Sounds/road_horn_big"},
                 {"Big Place Left/Fire Truck/WheelBack", {0, 0}, "Sounds/road_hop"},
                 {"Big Place Right/Bus", {-0.6f, 0.2f}, "Sounds/road_horn_bus"},
                 {"Big Place Left/Fire Truck/Light", {0.1f, 0}, "Sounds/road_light_click"},
                 {"Ball", {0, 0}, "Sounds/road_ball_bounce"}};
    for (auto c : cases) {
        ASSERT_NE(object(c.path), nullptr) << c.path;
        // Plays are counted as a difference because the recorder is not cleared between rows: the
        // lamp and the truck's light share one click sound, so the total may be 2 while each tap
        // added 1.
        int before = playsOf(c.sound);
        tapWorld(at(c.path) + c.offset);
        EXPECT_EQ(playsOf(c.sound) - before, 1) << c.path;
        stepSeconds(0.8);
    }
}

TEST_F(RoadScene, ATapOnTheEmptyRoadOrGrassSparklesWithASoftNote) {
    for (Vec2 at : {Vec2{-1.6f, -4.4f}, Vec2{2.0f, -4.9f}}) {
        recorder().clearPlays();
        tapWorld(at);
        int notes = 0;
        // Any of the five notes may be the one that plays, so their plays are summed; a sum of 1
        // means one note and not a chord.
        for (int i = 1; i <= 5; ++i)
            notes += playsOf(fmt::format("Sounds/note_soft_{}", i));
        EXPECT_EQ(notes, 1) << at.x << ", " << at.y;
        stepSeconds(0.5);
    }
}

TEST_F(RoadScene, TheSmallCarOnTheRoadBeepsAndStopsWhenTapped) {
    auto* dispatcher = get<VehiclesDispatcher>("Small Vehicles");
    GameObject* car = nullptr;
    // Waits up to 30 times half a second, 15 seconds in all, and stops early once the car is past
    // x = -6. The vehicle is fetched again on each pass because the dispatcher may have replaced
    // it. The loop can also simply run out, hence the checks after it.
    for (int i = 0; i < 30 && !(car && car->transform().position().x > -6); ++i) {
        stepSeconds(0.5); // it drives into view
        car = dispatcher->Instantiated.get();
    }
    ASSERT_NE(car, nullptr);
    Vec2 p = car->transform().position().xy();
    ASSERT_GT(p.x, -8.0f) << "in view";
    ASSERT_LT(p.x, 8.0f);
    // The car on the road may have either beep, so both are counted together.
    int beeps = playsOf("Sounds/road_beep_1") + playsOf("Sounds/road_beep_2");
    tapWorld(p);
    EXPECT_EQ(playsOf("Sounds/road_beep_1") + playsOf("Sounds/road_beep_2") - beeps, 1);
    float x0 = car->transform().position().x;
    stepSeconds(3);
    EXPECT_NEAR(car->transform().position().x, x0, 0.3f) << "it waits";
}

TEST_F(RoadScene, AtNightTheLightsComeOnAndShineAsTheyAreWhileTheRoadTakesTheDuskBlue) {
    std::vector<std::string> lights = {"Big Place Left/Fire Truck/Light",
                                       "Big Place Right/Bus/Light", "Lamp Middle/Glow"};
    for (auto& l : lights)
        EXPECT_FALSE(get<SpriteRenderer>(l)->enabled()) << l << " by day";
    // Kept from the day so that the night can be compared with it: the glow must not be tinted at
    // all, unlike the truck and the hill below.
    Color glowByDay = get<SpriteRenderer>("Lamp Middle/Glow")->color;
    Vec2 sun = pixelOf(at("SunMoon/sun"));
    drag(sun, {sun + Vec2{0, -80}, sun + Vec2{0, -160}, sun + Vec2{0, -240}});
    stepSeconds(3.5);
    for (auto& l : lights)
        EXPECT_TRUE(get<SpriteRenderer>(l)->enabled()) << l << " at night";
    EXPECT_EQ(get<SpriteRenderer>("Lamp Middle/Glow")->color, glowByDay) << "it shines as it is";
    Color truck = get<SpriteRenderer>("Big Place Left/Fire Truck/Body")->color;
    // The truck's red must end between 0.8 and 1 and the hill's below 0.7, so a tint of 0.75 for
    // both would fail on the truck and on the hill.
    EXPECT_LT(truck.r, 1.0f) << "the vehicles take a little of the night";
    EXPECT_GT(truck.r, 0.8f) << "and stay bright";
    EXPECT_LT(get<SpriteRenderer>("Hill Back")->color.r, 0.7f);
    EXPECT_EQ(playsOf("Sounds/road_light_click"), 0) << "the dusk switches them quietly";

    tapWorld(at("Lamp Middle/Glow"));
    EXPECT_FALSE(get<SpriteRenderer>("Lamp Middle/Glow")->enabled()) << "a tap still switches";

    // Looked up only now, because the drag has to begin where the moon stands after nightfall.
    Vec2 moon = pixelOf(at("SunMoon/moon"));
    drag(moon, {moon + Vec2{0, -80}, moon + Vec2{0, -160}, moon + Vec2{0, -240}});
    stepSeconds(3.5);
    // The lamp was already tapped off during the night, so for it this shows that daybreak sets
    // the lights off and does not merely flip them.
    for (auto& l : lights)
        EXPECT_FALSE(get<SpriteRenderer>(l)->enabled()) << l << " by day again";
    EXPECT_EQ(get<SpriteRenderer>("Big Place Left/Fire Truck/Body")->color, Color::white());
}

TEST_F(RoadScene, ABalloonAtNightKeepsItsOwnColourAndABurstOneStaysGone) {
    Vec2 sun = pixelOf(at("SunMoon/sun"));
    drag(sun, {sun + Vec2{0, -80}, sun + Vec2{0, -160}, sun + Vec2{0, -240}});
    stepSeconds(3.5);
    auto* red = get<SpriteRenderer>("Balloons/Balloon Red");
    ASSERT_NE(red, nullptr);
    // White has a green of 1 and would fail the second check; the loose bound on red leaves room
    // for the dusk.
    EXPECT_GT(red->color.r, 0.5f);
    EXPECT_LT(red->color.g, 0.1f) << "red under the dusk, not a white balloon";
    tapWorld(at("Balloons/Balloon Red"));
    stepSeconds(1.5); // the night look is laid again over everything new
    // The pointer was taken before the tap: a burst balloon is hidden by an alpha of 0 while its
    // object stays.
    EXPECT_EQ(red->color.a, 0) << "a burst balloon does not come back at night";
    for (auto& c : object("Balloons")->children()) {
        // A search from the back limited to position 0 can match at the start only, so this keeps
        // just the names that begin with RoadBalloon.
        if (c->isDestroyed() || c->name().rfind("RoadBalloon", 0) != 0) continue;
        auto* balloon = c->getComponent<BaloonController>();
        Color own = BaloonController::colorOf(balloon->ColorIndex);
        Color now = c->getComponent<SpriteRenderer>()->color;
        if (balloon->hidden()) continue;
        // Comparing green divided by red cancels an equal dimming of both: (1, 0.2) dimmed to
        // (0.8, 0.16) still gives 0.2. A red balloon turned white would give 1 against nearly 0
        // and fail. The 0.01 keeps a black colour from dividing by zero.
        EXPECT_LT(std::fabs(now.g / std::max(now.r, 0.01f) - own.g / own.r), 0.6f)
            << c->name() << ": a new balloon keeps its colour at night";
    }
}

TEST_F(RoadScene, UnderAToddlersHandsVehiclesBalloonsAndConfettiStayFew) {
    MonkeyInput monkey(11, 1280, 720);
    std::size_t maxLive = 0;
    int maxParticles = 0;
    for (int frame = 0; frame < 2400; ++frame) {
        monkey.feed(input());
        step();
        // Random taps can leave the road. The pending scene change is then processed, the road is
        // loaded again, and the limits are skipped for that frame while the maxima so far are
        // kept.
        if (runtime().scenes().activeSceneName() != "GameScene5Road") {
            runtime().scenes().update();
            load();
            continue;
        }
        EXPECT_LE(liveChildren("Small Vehicles"), 1) << frame;
        EXPECT_LE(liveChildren("Big Place Left"), 3) << frame;
        EXPECT_LE(liveChildren("Big Place Right"), 3) << frame;
        EXPECT_LE(liveChildren("Balloons"), 5 + 4) << frame;
        EXPECT_LE(liveChildren("Sky Toys"), 3 + 3) << frame;
        // The peak is kept, so a short crowd counts even if it has gone by the last frame.
        maxLive = std::max(maxLive, world().liveObjectCount());
        maxParticles = std::max(maxParticles, liveParticles());
    }
    EXPECT_LT(maxLive, 400u);
    EXPECT_LT(maxParticles, 1200);
    EXPECT_EQ(CountUnexpected(log, LogLevel::Error), 0u); // the selector's offline services aside
}

} // namespace
} // namespace wm::test
