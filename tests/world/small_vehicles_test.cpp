// The small vehicles: they drive by themselves, a tap stops them with a beep for ten seconds,
// the engine starts again and they drive on; the dispatcher sends them one at a time.

#include "platform/render/sprite_renderer.h"
#include "world/road_fixture.h"
#include "world/vehicles/car_light_controller.h"
#include "world/vehicles/vehicle_controller.h"
#include "world/vehicles/vehicles_dispatcher.h"

#include <algorithm>
#include <cmath>

namespace wm::test {
namespace {

// Drives a car built on two motorised wheel joints, the dispatcher that puts vehicles on the road,
// and a light that a tap switches. Each group has its own fixture and builds its scene from JSON
// text, then steps real physics and compares positions, motor speeds, timers and counted sounds.
// The car tests follow one cycle: driving, stopped by a tap for ten seconds, half a second of
// engine start, driving again. Their waits are chosen to fall just before or after those changes.
class SmallVehicles : public RoadFixture {
protected:
    // `fields` goes in after the Tires list, so it has to begin with a comma. The extra collider
    // of 2.2 x 1.4 makes the area for touches larger than the body of 2 x 0.6.
    void loadCar(const std::string& fields = "") {
        loadWorld({vehicle("Car", -4,
                           R"({"type": "VehicleController", "Speed": -300,
            "BeepSound": "Sounds/road_beep_1", "StartEngineSound": "Sounds/road_engine_start",
            "Tires": [".#0", ".#1"])" +
                               fields + "}",
                           R"({"type": "BoxCollider2D", "isTrigger": true, "hitTestOnly": true,
                               "size": [2.2, 1.4], "offset": [0, -0.2]})")});
        settle(0.5);
    }
    VehicleController& car() { return *get<VehicleController>("Car"); }
    void tapCar() { tapWorld(object("Car")->transform().position().xy()); }
    // Asks both the wheels and the controller: a motor still turning or a speed still set means
    // the car is not stopped.
    bool stopped() {
        for (auto* t : tiresOf("Car"))
            if (t->motorSpeed() != 0) return false;
        return car().currentSpeed() == 0;
    }
};

TEST_F(SmallVehicles, DriveTheWayTheirSpeedSaysWithEveryWheelOnTheMotor) {
    loadCar();
    for (auto* t : tiresOf("Car")) {
        EXPECT_EQ(t->motorSpeed(), -300);
        EXPECT_EQ(t->maxMotorTorque(), 100000);
        EXPECT_TRUE(t->useMotor());
    }
    // Read after the car has settled, so the distance measures only the second that follows.
    float x0 = x("Car");
    stepSeconds(1);
    EXPECT_GT(x("Car") - x0, 1.0f) << "a negative speed turns the wheels clockwise: to the right";
}

TEST_F(SmallVehicles, ATapStopsAndBeepsATapWhileStoppedBeepsAgainAndRestartsTheTenSeconds) {
    loadCar();
    tapCar();
    EXPECT_TRUE(stopped());
    EXPECT_EQ(playsOf("Sounds/road_beep_1"), 1);
    EXPECT_NEAR(*car().stopTimerInSec(), 10, 0.1f);
    stepSeconds(6);
    tapCar();
    EXPECT_EQ(playsOf("Sounds/road_beep_1"), 2);
    EXPECT_NEAR(*car().stopTimerInSec(), 10, 0.1f) << "the wait starts again";
    // 15.8 seconds after the first tap but 9.8 after the second. Had the second tap not restarted
    // the wait, the engine would already have been heard.
    stepSeconds(9.8);
    EXPECT_TRUE(stopped());
    EXPECT_EQ(playsOf("Sounds/road_engine_start"), 0);
    stepSeconds(0.3);
    EXPECT_EQ(playsOf("Sounds/road_engine_start"), 1);
    EXPECT_NEAR(volumeOf("Sounds/road_engine_start"), 0.1f, 0.001f);
    // The timer is empty as soon as the engine starts, though the car still stands, so an empty
    // timer alone does not mean that it drives.
    EXPECT_FALSE(car().stopTimerInSec().has_value());
    EXPECT_TRUE(stopped()) << "the engine needs half a second";
    // Together with the 0.3 above, 10.65 seconds after the second tap: past the ten of the wait
    // and the half second of the engine.
    stepSeconds(0.55);
    EXPECT_EQ(car().currentSpeed(), -300);
    float x0 = x("Car");
    stepSeconds(1);
    EXPECT_GT(x("Car") - x0, 1.0f) << "and it drives on";
}

TEST_F(SmallVehicles, WhatATouchDoesDependsOnItsKindAndOnDoNotStopOnClick) {
    struct Case {
        const char* what;
        const char* fields;
        bool swipe;
        bool offTheCar;
        int beeps;
        bool stops;
    } cases[] = {{"tap", "", false, false, 1, true},
                 {"tap, only beeping", R"(, "DoNotStopOnClick": true)", false, false, 1, false},
                 {"swipe over it", "", true, false, 0, false},
                 {"tap beside it", "", false, true, 0, false}};
    for (auto c : cases) {
        // A fresh car for each row, so one stopped in the row before does not stand still in the
        // next.
        loadCar(c.fields);
        int before = playsOf("Sounds/road_beep_1");
        Vec2 at = object("Car")->transform().position().xy();
        // The touch area reaches from 0.9 below the car's position to 0.5 above it, so 3 above is
        // well clear.
        if (c.offTheCar) at.y += 3;
        // The swipe stays within 0.5 of the car's position, where the touch area reaches 1.1 to
        // each side. It begins and ends on the car and still must not count as a tap.
        if (c.swipe)
            swipeWorld(at - Vec2{0.5f, 0}, at + Vec2{0.5f, 0});
        else
            tapWorld(at);
        EXPECT_EQ(playsOf("Sounds/road_beep_1") - before, c.beeps) << c.what;
        EXPECT_EQ(stopped(), c.stops) << c.what;
    }
}

TEST_F(SmallVehicles, ATapWhileTheEngineStartsKeepsItStoppedForTheNewWait) {
    loadCar();
    tapCar();
    // Lands between the engine start at 10 seconds and the drive-off at 10.5; the check below
    // confirms that the engine has been heard.
    stepSeconds(10.1);
    ASSERT_EQ(playsOf("Sounds/road_engine_start"), 1);
    tapCar();
    // Long enough for the earlier start to have driven the car off, had the new tap not called it
    // off.
    stepSeconds(1);
    EXPECT_TRUE(stopped()) << "the start that was under way does not drive it off";
    EXPECT_TRUE(car().stopTimerInSec().has_value());
}

TEST_F(SmallVehicles, OneThatComesIntoViewBeepsWhenItIsSetTo) {
    for (bool set : {false, true}) {
        // Starts at x = -16, outside a view that ends near x = -8.9, so the first half second must
        // be silent in both rounds. The bool is printed as true or false, which is valid JSON.
        loadWorld({vehicle("Car", -16,
                           fmt::format(R"({{"type": "VehicleController", "Speed": -400,
            "BeepSound": "Sounds/road_beep_1", "Tires": [".#0", ".#1"], "PlaySoundOnEnter": {}}})",
                                       set),
                           R"({"type": "SpriteRenderer", "sprite": "road/car_red"})")});
        int before = playsOf("Sounds/road_beep_1");
        stepSeconds(0.5);
        EXPECT_EQ(playsOf("Sounds/road_beep_1") - before, 0);
        stepSeconds(6);
        EXPECT_GT(x("Car"), -8.0f) << "it drove into view";
        EXPECT_EQ(playsOf("Sounds/road_beep_1") - before, set ? 1 : 0);
    }
}

// The three templates are registered before any scene is loaded, because the dispatcher names them
// in its list. Without gravity the cars stay where they are put.
class SmallVehicleDispatcher : public RoadFixture {
protected:
    void SetUp() override {
        for (auto* n : {"TestCarA", "TestCarB", "TestCarC"})
            addTemplate(n, fmt::format(R"({{"name": "{}", "components": [
                {{"type": "Rigidbody2D", "gravityScale": 0}}, {{"type": "BoxCollider2D", "size": [1, 1]}}]}})",
                                       n));
    }
    void loadDispatcher() {
        loadWorld({R"({"name": "Road", "position": [6, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 4]},
            {"type": "VehiclesDispatcher", "VehicleControllers": ["TestCarA", "TestCarB", "TestCarC"]}]})"});
        // One frame lets the dispatcher start and put its first vehicle on the road.
        step();
    }
    VehiclesDispatcher& dispatcher() { return *get<VehiclesDispatcher>("Road"); }
    // The list is shuffled at the start, so tests ask for the name at a place and never assume
    // one.
    std::string templateAt(int i) { return dispatcher().VehicleControllers[std::size_t(i)]->name; }
    GameObject* onTheRoad() { return dispatcher().Instantiated.get(); }
};

TEST_F(SmallVehicleDispatcher, StartsWithTheFirstOfItsShuffledTemplatesAtTheFixedStartUnderItself) {
    loadDispatcher();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(templateAt(i));
    // Sorting takes the shuffle out; the comparison then shows that no template was lost or
    // doubled.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"TestCarA", "TestCarB", "TestCarC"}));
    ASSERT_NE(onTheRoad(), nullptr);
    EXPECT_EQ(onTheRoad()->name(), templateAt(0) + "0");
    EXPECT_EQ(onTheRoad()->parent(), object("Road"));
    Vec3 p = onTheRoad()->transform().position();
    // The dispatcher stands at (6, 0), yet its vehicle appears at this world position, so the
    // start does not move with it.
    EXPECT_NEAR(p.x, -15.91f, 1e-4f);
    EXPECT_NEAR(p.y, 3.24f, 1e-4f);
    EXPECT_EQ(childNames("Road").size(), 1u);
}

TEST_F(SmallVehicleDispatcher, NextAndPrevWrapAroundTheListAndNumberEveryCopy) {
    loadDispatcher();
    auto& d = dispatcher();
    // From 0, back wraps to 2, forward wraps to 0 and then goes to 1. The vehicle made at the
    // start took number 0, so these three are numbered 1 to 3 and the counter ends at 4.
    d.currentIndex = 0;
    d.InstaniatePrev();
    EXPECT_EQ(d.currentIndex, 2);
    EXPECT_EQ(onTheRoad()->name(), templateAt(2) + "1");
    d.InstaniateNext();
    EXPECT_EQ(d.currentIndex, 0);
    EXPECT_EQ(onTheRoad()->name(), templateAt(0) + "2");
    d.InstaniateNext();
    EXPECT_EQ(d.currentIndex, 1);
    EXPECT_EQ(d.instantiatedNo, 4);
}

TEST_F(SmallVehicleDispatcher, WhatRunsIntoItReplacesTheVehicleOnTheRoadOnceEvenWithManyParts) {
    // A truck with a body and two more colliders below it drives into the collider.
    loadWorld({R"({"name": "Road", "position": [6, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 4]},
            {"type": "VehiclesDispatcher", "VehicleControllers": ["TestCarA", "TestCarB", "TestCarC"]}]})",
               R"({"name": "Truck", "position": [3, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [6, 0]}, {"type": "BoxCollider2D", "size": [1, 1]}],
            "children": [{"name": "Part", "position": [0.3, 0.3], "components": [{"type": "CircleCollider2D", "radius": 0.3}]},
                         {"name": "Other", "position": [-0.3, -0.3], "components": [{"type": "CircleCollider2D", "radius": 0.3}]}]})"});
    step();
    // Read before the truck arrives, as the name that the replacement must carry.
    std::string second = templateAt(1);
    // The truck's foremost part is at x = 3.6 and the collider begins at 5.5, so at speed 6 they
    // meet after about a third of a second. By the end the whole truck has passed through, and its
    // three colliders together must have caused one change.
    stepSeconds(1);
    EXPECT_EQ(dispatcher().instantiatedNo, 2) << "one replacement";
    EXPECT_EQ(dispatcher().currentIndex, 1);
    EXPECT_EQ(childNames("Road"), (std::vector<std::string>{second + "1"}))
        << "the old one is gone";
}

class CarLights : public RoadFixture {};

TEST_F(CarLights, ShowTheirGlowExactlyWhenOnAndATapSwitchesThemWithAClickBothWays) {
    // Both starting states are tried, so the glow has to follow the setting at load and not only
    // after a tap.
    for (bool on : {false, true}) {
        loadWorld({fmt::format(R"({{"name": "Light", "position": [0, 1], "components": [
            {{"type": "SpriteRenderer", "sprite": "road/light_glow"}},
            {{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}},
            {{"type": "CarLightController", "LightsOn": {}, "TurnOnSound": "Sounds/road_light_click"}}]}})",
                               on)});
        step();
        int before = playsOf("Sounds/road_light_click");
        auto* glow = get<SpriteRenderer>("Light");
        EXPECT_EQ(glow->enabled(), on);
        tapWorld({0, 1});
        EXPECT_EQ(glow->enabled(), !on);
        EXPECT_EQ(get<CarLightController>("Light")->LightsOn, !on);
        // The second tap brings the light back to its first state, so the two clicks cover one
        // switch each way.
        tapWorld({0, 1});
        EXPECT_EQ(glow->enabled(), on);
        EXPECT_EQ(playsOf("Sounds/road_light_click") - before, 2);
        // The light's collider reaches only 0.5 to each side of x = 0, so this tap misses it.
        tapWorld({3, 1});
        EXPECT_EQ(glow->enabled(), on) << "a tap elsewhere leaves it";
    }
}

} // namespace
} // namespace wm::test
