// The big vehicles: a tap on the body honks, a tap or short swipe on a wheel hops (weaker when
// moving), a long sideways swipe asks for the next vehicle, and the moves drive them to a place
// or away; the place's dispatcher answers the request.

#include "core/events/messages.h"
#include "harness/message_recorder.h"
#include "platform/core/application.h"
#include "world/road_fixture.h"
#include "world/vehicles/vehicle_big_controller.h"
#include "world/vehicles/vehicle_big_dispatcher.h"

#include <cmath>

namespace wm::test {
namespace {

// The sign of Speed matters to the tests: they expect a positive current speed for driving left
// and a negative one for driving right. JumpForceY is the impulse of a full hop.
const char* kBig = R"({"type": "VehicleBigController", "Speed": -300, "JumpForceY": 12,
    "Tires": [".#0", ".#1"], "OnClickSound": "Sounds/road_horn_big", "JumpSound": "Sounds/road_hop"})";

// Loads one truck and looks it up anew on every use, because each load brings a new one and a kept
// pointer would not outlive it.
class BigVehicles : public RoadFixture {
protected:
    // Starts with a comma because it is appended to the components a wheel already has.
    void SetUp() override { wheelExtra_ = R"(, {"type": "Taggable", "Tags": ["vehicleBig"]})"; }
    void TearDown() override { wheelExtra_.clear(); }
    void loadTruck(float at = 0) {
        loadWorld({vehicle("Truck", at, kBig, R"({"type": "Taggable", "Tags": ["vehicleBig"]})")});
        settle(1);
    }
    VehicleBigController& truck() { return *get<VehicleBigController>("Truck"); }
    Vec2 bodyPoint() { return object("Truck")->transform().position().xy() + Vec2{0, 0.1f}; }
    Vec2 wheelPoint() { return object("Truck/WheelFront")->transform().position().xy(); }
    int horns() { return playsOf("Sounds/road_horn_big"); }
    int hops() { return playsOf("Sounds/road_hop"); }
    // A running total of the recorded requests, so a test with several cases compares it with the
    // count before each.
    std::size_t changeRequests() { return messages().of<Events::ChangeVehicleBigCmd>().size(); }
};

TEST_F(BigVehicles, ATapOnTheBodyHonksOnceWhileTheHornSoundsAndATapOnNothingIsNotATapOnIt) {
    loadTruck();
    tapWorld(bodyPoint());
    EXPECT_EQ(horns(), 1);
    EXPECT_TRUE(truck().IsRunning);
    // Comes while IsRunning is still set, so the tap is swallowed. After 1.2 seconds the horn is
    // over and the next tap honks again.
    tapWorld(bodyPoint());
    EXPECT_EQ(horns(), 1) << "the horn is still sounding";
    stepSeconds(1.2);
    EXPECT_FALSE(truck().IsRunning);
    tapWorld(bodyPoint());
    EXPECT_EQ(horns(), 2);
    stepSeconds(1.2);
    tapWorld({5, 3});
    EXPECT_EQ(horns(), 2) << "empty sky does not honk the trucks";
    EXPECT_EQ(hops(), 0);
}

TEST_F(BigVehicles, ATapOnAWheelHopsAlsoWhileTheHornSounds) {
    loadTruck();
    tapWorld(bodyPoint());
    // Makes sure that the wheel is tapped during the horn, which is the case this test is about.
    ASSERT_TRUE(truck().IsRunning);
    tapWorld(wheelPoint());
    EXPECT_EQ(hops(), 1);
    EXPECT_EQ(horns(), 1) << "a wheel never honks";
    // An impulse of 12 on a body of 3 kg gives an upward speed of 4. The low bound leaves room for
    // what the frames of the tap take away.
    EXPECT_GT(body("Truck")->velocity().y, 0.5f);
}

TEST_F(BigVehicles, AHopWhileMovingFasterThanAFifthIsFourTenthsAsStrong) {
    struct Case {
        Vec2 velocity;
        bool onlyIfStopped;
        float share;
    } cases[] = {
        {{0, 0}, true, 1}, {{0.19f, 0}, true, 1}, {{1, 0}, true, 0.4f}, {{1, 0}, false, 1}};
    // 0.19 lies just below the limit of 0.2 and still gets the full 12, while a speed of 1 gets 12
    // * 0.4 = 4.8. With false the speed does not matter, and the hop is full again.
    for (auto c : cases) {
        loadTruck();
        auto* b = body("Truck");
        b->setVelocity(c.velocity);
        float before = b->velocity().y;
        truck().Jump(c.onlyIfStopped);
        // No frame runs between the two readings, so gravity has no part in the difference: 4 * 3
        // = 12 for a full hop, 1.6 * 3 = 4.8 for a weak one.
        float gain = (b->velocity().y - before) * 3; // 3 kg body: the impulse it took
        EXPECT_NEAR(gain, 12 * c.share, 0.05f) << c.velocity.x << " " << c.onlyIfStopped;
    }
}

TEST_F(BigVehicles, ASwipeOfAThirdOfTheWidthAsksForTheNextVehicleAShorterOneOverAWheelHops) {
    // The lengths are shares of the screen's width, so the cases hold at any size: 0.35 is just
    // over a third and 0.2 clearly under it.
    const float w = float(Application::screenWidth());
    struct Case {
        const char* what;
        bool fromWheel;
        float pixels; // signed, along x
        std::size_t requests;
        int hops;
        bool fromRight;
    } cases[] = {{"short over a wheel", true, 0.2f * w, 0, 1, false},
                 {"short over the body", false, 0.2f * w, 0, 0, false},
                 {"long to the right", false, 0.35f * w, 1, 0, false},
                 {"long to the left", false, -0.35f * w, 1, 0, true},
                 {"long from a wheel", true, -0.35f * w, 1, 0, true}};
    for (auto c : cases) {
        loadTruck();
        std::size_t before = changeRequests();
        int hopsBefore = hops();
        Vec2 from = pixelOf(c.fromWheel ? wheelPoint() : bodyPoint());
        std::vector<Vec2> path;
        // Eight equal moves, the last at the full length. At a width of 1000, a share of 0.35 is
        // 350 pixels in moves of 43.75.
        for (int i = 1; i <= 8; ++i)
            path.push_back(from + Vec2{c.pixels * float(i) / 8, 0});
        drag(from, path);
        EXPECT_EQ(changeRequests() - before, c.requests) << c.what;
        EXPECT_EQ(hops() - hopsBefore, c.hops) << c.what;
        if (c.requests == 1) {
            auto& cmd = messages().of<Events::ChangeVehicleBigCmd>().back();
            // A swipe to the left brings the next vehicle in from the right, and the other way
            // round. The request also has to name the vehicle that was swiped.
            EXPECT_EQ(cmd.FromRight, c.fromRight) << c.what;
            EXPECT_EQ(cmd.Vehicle, &truck()) << c.what;
        }
    }
}

TEST_F(BigVehicles, ALongSwipeBesideTheVehicleIsNotAboutIt) {
    loadTruck();
    // World y 3 is above the truck, so the swipe has the length but never starts on the vehicle.
    Vec2 from = pixelOf(Vec2{0, 3});
    drag(from, {from + Vec2{300, 0}, from + Vec2{600, 0}});
    EXPECT_EQ(changeRequests(), 0u);
}

TEST_F(BigVehicles, MovingInFromTheRightItFacesLeftAndStopsAtItsPlaceFacingRightAgain) {
    loadTruck(5);
    // Drives left, so the truck is mirrored by a negative x scale and its speed is +300. On
    // arrival at -2 both the destination and the mirroring have to be undone.
    truck().StartMoveInFromRight();
    EXPECT_TRUE(truck().IsMoving());
    EXPECT_TRUE(truck().isLookingLeft());
    EXPECT_LT(object("Truck")->transform().localScale().x, 0);
    EXPECT_EQ(truck().currentSpeed(), 300);
    stepSeconds(8);
    EXPECT_FALSE(truck().IsMoving());
    EXPECT_FALSE(truck().destinationX().has_value());
    EXPECT_EQ(truck().currentSpeed(), 0);
    EXPECT_NEAR(x("Truck"), -2, 0.15f);
    EXPECT_FALSE(truck().isLookingLeft());
    EXPECT_GT(object("Truck")->transform().localScale().x, 0);
    // The wheels are bodies of their own to check: when the truck turns to face right again, the
    // front one must be back on its right side, about 0.6 from the middle.
    float wheel = object("Truck/WheelFront")->transform().position().x - x("Truck");
    EXPECT_NEAR(wheel, 0.6f, 0.1f) << "its wheels are where they belong";
}

TEST_F(BigVehicles, MovingOutItLeavesFasterAndIsDestroyedAtTheEdgeWhenToldSo) {
    struct Case {
        bool left, destroy;
        float edge;
    } cases[] = {{true, true, -15}, {false, true, 15}, {false, false, 15}};
    for (auto c : cases) {
        loadTruck();
        if (c.left)
            truck().StartMoveOutLeft(c.destroy);
        else
            truck().StartMoveOutRight(c.destroy);
        // Leaving is 1.3 times as fast as arriving, 390, positive to the left and negative to the
        // right.
        EXPECT_EQ(truck().currentSpeed(), (c.left ? 1.3f : -1.3f) * 300) << c.left;
        EXPECT_EQ(truck().toDestroy(), c.destroy);
        stepSeconds(12);
        // Twelve seconds are enough to reach the edge, 15 units away. The edge's position can be
        // checked only in the case where the truck is kept, as there is nothing left to measure in
        // the others.
        if (c.destroy) {
            EXPECT_EQ(object("Truck"), nullptr) << c.left;
        } else {
            ASSERT_NE(object("Truck"), nullptr);
            EXPECT_NEAR(x("Truck"), c.edge, 0.15f);
            EXPECT_FALSE(truck().IsMoving());
        }
    }
}

TEST_F(BigVehicles, ATrailerArrivesWhenItsTractorDoes) {
    loadWorld({R"({"name": "Tractor", "position": [-2, 1], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "VehicleBigController"}], "children": [
        {"name": "Trailer", "position": [-3, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "VehicleBigController"}]}]})"});
    step();
    auto* trailer = get<VehicleBigController>("Tractor/Trailer");
    // The trailer is a child placed 3 to the left of the tractor. Arrival goes by the tractor,
    // which already stands at -2, so a single step ends the move and puts the trailer there.
    trailer->StartMove(false, -2, 0);
    step();
    EXPECT_FALSE(trailer->IsMoving()) << "the tractor stands at the destination";
    EXPECT_NEAR(x("Tractor/Trailer"), -2, 1e-4f) << "and the trailer is set there";
}

// Adds a dispatcher with two vehicle templates to the truck tests. The truck it starts with is a
// child of the place and is named as Current, but is not in the list of vehicles.
class BigVehiclePlace : public BigVehicles {
protected:
    void SetUp() override {
        // Runs first, so the tag for the wheels is set before vehicle() writes the templates.
        BigVehicles::SetUp();
        for (auto* n : {"TestBigA", "TestBigB"})
            addTemplate(n, RoadFixture::vehicle(n, 0, kBig,
                                                R"({"type": "Taggable", "Tags": ["vehicleBig"]})"));
    }
    void loadPlace() {
        loadWorld({R"({"name": "Place", "components": [
            {"type": "VehicleBigDispatcher", "Vehicles": ["TestBigA", "TestBigB"], "Current": "Place/Truck",
             "ParkedX": -2, "EntryX": 9}], "children": [)" +
                   vehicle("Truck", -2, kBig, R"({"type": "Taggable", "Tags": ["vehicleBig"]})") +
                   "]}"});
        settle(1);
    }
    // Swipes from the middle of the object in eight equal moves, so -500 pixels means 62.5 to the
    // left in each. The position is read at the call, so it also works on a vehicle under way.
    void swipeOver(const std::string& path, float pixels) {
        Vec2 from = pixelOf(object(path)->transform().position().xy());
        std::vector<Vec2> steps;
        for (int i = 1; i <= 8; ++i)
            steps.push_back(from + Vec2{pixels * float(i) / 8, 0});
        drag(from, steps);
    }
    VehicleBigDispatcher& place() { return *get<VehicleBigDispatcher>("Place"); }
};

TEST_F(BigVehiclePlace, ALongSwipeDrivesTheVehicleOutAndTheNextInFromTheSideTheSwipeCameFrom) {
    struct Case {
        float pixels;
        float comesFrom;
    } cases[] = {{-500, 9}, {500, -9}};
    for (auto c : cases) {
        loadPlace();
        swipeOver("Place/Truck", c.pixels);
        auto* next = place().arriving();
        ASSERT_NE(next, nullptr);
        // The first vehicle sent for is the second in the list. The 0 is a running number added to
        // the template's name, and the next one gets a 1.
        EXPECT_EQ(next->name(), "TestBigB0");
        EXPECT_NEAR(next->transform().position().x, c.comesFrom, 0.01f);
        auto* leaving = get<VehicleBigController>("Place/Truck");
        EXPECT_TRUE(leaving->toDestroy());
        EXPECT_EQ(leaving->isLookingLeft(), c.pixels < 0) << "it leaves the way the finger went";
        // Covers both drives, the old vehicle's to the edge and the new one's to its place. Only
        // then is a single child left, and Current must refer to it.
        stepSeconds(14);
        EXPECT_EQ(object("Place/Truck"), nullptr) << "gone at the edge";
        ASSERT_EQ(childNames("Place"), (std::vector<std::string>{"TestBigB0"}));
        EXPECT_NEAR(x("Place/TestBigB0"), -2, 0.15f) << "the new one stands at the place";
        EXPECT_EQ(place().Current.get(), object("Place/TestBigB0"));
    }
}

TEST_F(BigVehiclePlace, ASwipeWhileTheNextIsComingChangesNothingAndTheVehiclesStayFew) {
    loadPlace();
    swipeOver("Place/Truck", -500);
    stepSeconds(0.5);
    // Both vehicles are under way here. Neither the arriving nor the leaving one may trigger
    // another change, so the place keeps two children.
    swipeOver("Place/TestBigB0", -500);
    swipeOver("Place/Truck", 500);
    EXPECT_EQ(childNames("Place").size(), 2u);
    stepSeconds(14);
    swipeOver("Place/TestBigB0", 500);
    // TestBigB is the last in the list, so the next request starts again with TestBigA. Its number
    // is 1, which also shows that the ignored swipes created nothing.
    EXPECT_EQ(place().arriving()->name(), "TestBigA1") << "the list goes round";
    stepSeconds(14);
    EXPECT_EQ(childNames("Place"), (std::vector<std::string>{"TestBigA1"}));
}

} // namespace
} // namespace wm::test
