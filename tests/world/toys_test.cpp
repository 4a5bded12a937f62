// The sky toys: balloons that rise and burst into confetti, the basket balloon and kites that
// drift, the ball pushed back to the middle, the circling rocket and the fireworks.

#include "platform/core/random.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "world/road_fixture.h"
#include "world/toys/ball_controller.h"
#include "world/toys/baloon_controller.h"
#include "world/toys/firework_controller.h"
#include "world/toys/firework_launcher.h"
#include "world/toys/firework_rocket_controller.h"
#include "world/toys/rocket_controller.h"

#include <cmath>

namespace wm::test {
namespace {

// Loads one toy at a time and checks how it moves, sounds and disappears, mostly by stepping the
// clock to just before and just after a moment that matters. Where a toy draws at random, the
// generator is seeded after loading and before the first step, so the draw made at start-up is
// known. The balloon helpers here serve the tests on colour, rising and bursting; the fixtures for
// the battery and the single rocket come further down.
class Toys : public RoadFixture {
protected:
    // `fields` is pasted in after the controller's last field, so it must be empty or start with a
    // comma. The confetti doesn't play on awake, so finding it playing later means the burst
    // started it.
    void loadBalloon(const std::string& fields) {
        loadWorld({R"({"name": "Balloon", "position": [0, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "road/balloon"},
            {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
            {"type": "BoxCollider2D", "size": [1, 1.2]},
            {"type": "BaloonController", "PopSound": "Sounds/road_balloon_pop",
             "OnShowSound": "Sounds/road_balloon_show", "Strength": 0.5)" +
                   fields + R"(}], "children": [{"name": "FX_ConfettiParticle", "children": [
            {"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": false,
              "looping": false, "bursts": [{"time": 0, "count": 10}], "emissionRate": 0}]}]}]})"});
    }
    Color tint() { return get<SpriteRenderer>("Balloon")->color; }
    // A seed whose first draw from 0 to 4 is `want`.
    static std::uint64_t seedDrawing(int want) {
        // Tries seeds upwards from 1 until one gives the wanted draw. The generator is left one
        // draw further on, so the caller has to seed it again before use.
        for (std::uint64_t s = 1;; ++s) {
            Random::seed(s);
            if (Random::range(0, BaloonController::kColorCount) == want) return s;
        }
    }
};

TEST_F(Toys, BalloonColoursFollowTheTableAndAnyOtherIndexKeepsTheStartingRed) {
    const Color red = BaloonController::htmlColor("#FA120D");
    // The table holds four colours, 0 to 3. The indices 4, 7 and -1 fall outside it and must leave
    // the starting red, which is also the colour at index 3.
    struct Case {
        int index;
        const char* html;
    } cases[] = {{0, "#FAE60D"}, {1, "#DE0DFA"}, {2, "#0DFA17"}, {3, "#FA120D"},
                 {4, "#FA120D"}, {7, "#FA120D"}, {-1, "#FA120D"}};
    for (auto c : cases) {
        loadBalloon(fmt::format(R"(, "RandomColor": false, "ColorIndex": {})", c.index));
        step();
        EXPECT_EQ(tint(), BaloonController::htmlColor(c.html)) << c.index;
    }
    // Checks the HTML parser on its own, since the cases above use it on both sides: FA is 250, 12
    // is 18 and 0D is 13, each divided by 255.
    EXPECT_NEAR(red.r, 250 / 255.0f, 1e-6f);
    EXPECT_NEAR(red.g, 18 / 255.0f, 1e-6f);
    EXPECT_NEAR(red.b, 13 / 255.0f, 1e-6f);
}

TEST_F(Toys, ARandomColourIsDrawnFromFiveAndTheFifthIsTheSameRedAsTheFourth) {
    // ColorIndex starts at 1, a value not among these draws, so finding the draw in it proves that
    // the random pick replaced the loaded one.
    for (int draw : {0, 2, 4}) {
        std::uint64_t seed = seedDrawing(draw);
        loadBalloon(R"(, "RandomColor": true, "ColorIndex": 1)");
        // Seeded after loading, so that the balloon's colour is the first draw made in the step
        // below.
        Random::seed(seed);
        step();
        EXPECT_EQ(get<BaloonController>("Balloon")->ColorIndex, draw);
        EXPECT_EQ(tint(), BaloonController::colorOf(draw == 4 ? 3 : draw)) << draw;
    }
}

TEST_F(Toys, ABalloonShowsItselfQuietlyAndRisesAQuarterSecondLater) {
    loadBalloon("");
    step();
    EXPECT_EQ(playsOf("Sounds/road_balloon_show"), 1);
    EXPECT_NEAR(volumeOf("Sounds/road_balloon_show"), 0.2f, 0.001f);
    // Right after the first step it still hangs where it was. The 0.3 s that follow pass the
    // quarter second, after which its speed equals its Strength of 0.5.
    EXPECT_NEAR(body("Balloon")->velocity().y, 0, 0.01f);
    stepSeconds(0.3);
    EXPECT_NEAR(body("Balloon")->velocity().y, 0.5f, 0.01f);
}

TEST_F(Toys, ATapBurstsABalloonIntoConfettiOnceAndItIsGoneFourSecondsLater) {
    loadBalloon("");
    stepSeconds(0.5);
    // The balloon has been rising since a quarter second after it appeared, so the tap goes to
    // where it is now and not to where it was loaded.
    tapWorld(object("Balloon")->transform().position().xy());
    auto* balloon = get<BaloonController>("Balloon");
    EXPECT_TRUE(balloon->hidden());
    EXPECT_EQ(tint().a, 0);
    EXPECT_TRUE(get<ParticleSystem>("Balloon/FX_ConfettiParticle/Confetti")->isPlaying());
    EXPECT_FALSE(get<BoxCollider2D>("Balloon")->enabled());
    EXPECT_EQ(playsOf("Sounds/road_balloon_pop"), 1);
    tapWorld(object("Balloon")->transform().position().xy());
    // Calls Pop() directly as well, which doesn't depend on the collider being switched off: the
    // burst itself has to refuse a second run.
    balloon->Pop().Forget();
    EXPECT_EQ(playsOf("Sounds/road_balloon_pop"), 1) << "a burst balloon stays quiet";
    // 3.8 s after the burst the object must still exist, and at 4.2 s it must be gone, which puts
    // its end near four seconds.
    stepSeconds(3.8);
    EXPECT_NE(object("Balloon"), nullptr);
    stepSeconds(0.4);
    EXPECT_EQ(object("Balloon"), nullptr);
}

TEST_F(Toys, TheBasketBalloonDriftsEitherWayAndKitesOnlyToTheRightBothRisingAtTheirStrength) {
    struct Case {
        const char* type;
        float lo, hi;
    } cases[] = {{"BaloonWithBasketController", -0.19f, 0.2f}, {"KiteController", 0.01f, 0.2f}};
    for (auto c : cases) {
        // Both start beyond the opposite end of the range, so the first velocity seen replaces
        // them.
        float seenLo = 1, seenHi = -1;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            loadWorld({fmt::format(R"({{"name": "Toy", "position": [0, 2], "components": [
                {{"type": "Rigidbody2D", "gravityScale": 0}}, {{"type": "BoxCollider2D", "size": [1, 1]}},
                {{"type": "{}", "Strength": 0.3}}]}})",
                                   c.type)});
            // A new seed for each reload gives 40 separate draws; the velocity is set in the first
            // step.
            Random::seed(seed);
            step();
            Vec2 v = body("Toy")->velocity();
            EXPECT_NEAR(v.y, 0.3f, 1e-4f);
            EXPECT_GE(v.x, c.lo - 1e-4f) << c.type;
            EXPECT_LE(v.x, c.hi + 1e-4f) << c.type;
            seenLo = std::min(seenLo, v.x);
            seenHi = std::max(seenHi, v.x);
        }
        // The bounds above would also pass if each draw were the same. These two ask for values
        // near both ends: for the basket balloon, one below -0.09 and one above 0.1.
        EXPECT_LT(seenLo, c.lo + 0.1f) << c.type << ": the draws spread over the range";
        EXPECT_GT(seenHi, c.hi - 0.1f) << c.type;
    }
}

TEST_F(Toys, ATappedBallJumpsSpinsAndIsPushedTowardsTheMiddleFromZeroToTheRight) {
    // `sense` is the expected sign of the sideways speed. At x = 3 it is to the left and at -3 to
    // the right; the exact middle counts as the left side, so the ball there also goes right.
    struct Case {
        float x;
        int sense;
    } cases[] = {{0, +1}, {3, -1}, {-3, +1}};
    for (auto c : cases) {
        loadWorld({fmt::format(R"({{"name": "Ball", "position": [{}, -3.4], "components": [
            {{"type": "Rigidbody2D", "mass": 1}}, {{"type": "CircleCollider2D", "radius": 0.5}},
            {{"type": "BallController", "Force": 20, "Torque": 5, "MainSound": "Sounds/road_ball_bounce"}}]}})",
                               c.x)});
        // Lets the ball come down and settle before the tap. Its position is then read afresh, as
        // it may have moved from where it was loaded.
        settle(1);
        int before = playsOf("Sounds/road_ball_bounce");
        tapWorld(object("Ball")->transform().position().xy());
        stepSeconds(0.1);
        Vec2 v = body("Ball")->velocity();
        EXPECT_GT(v.y, 1) << c.x;
        // Multiplying by the expected sign lets one check serve both directions.
        EXPECT_GT(v.x * float(c.sense), 0.05f) << c.x;
        EXPECT_GT(body("Ball")->angularVelocity(), 0) << c.x;
        EXPECT_EQ(playsOf("Sounds/road_ball_bounce") - before, 1);
    }
}

TEST_F(Toys, TheRocketCirclesAFarCentreOnTheSideItsDrawGives) {
    for (std::uint64_t seed : {1, 2, 3, 4}) {
        loadWorld({R"({"name": "Rocket", "position": [-2, 3], "components": [
            {"type": "RocketController", "Velocity": -10, "Radius": 30}]})"});
        // Looks ahead at the draw the rocket will make, then seeds again with the same number so
        // that the rocket gets that very draw. An odd draw puts the centre on the right, an even
        // one on the left.
        Random::seed(seed);
        int draw = Random::range(0, 100);
        Random::seed(seed);
        step();
        auto* rocket = get<RocketController>("Rocket");
        int factor = draw % 2 == 1 ? 1 : -1;
        EXPECT_EQ(rocket->radiusFactor(), factor);
        // The centre lies at x = 28 or x = -32 and always at height 0, while the rocket starts at
        // height 3.
        EXPECT_EQ(rocket->centre(), (Vec3{-2 + 30.0f * float(factor), 0, 0}));
        // Because of that height the true distance is about 30.15 and not 30, so the later
        // distance is compared with this one and not with the Radius field.
        float r0 = (object("Rocket")->transform().position() - rocket->centre()).length();
        float a0 = object("Rocket")->transform().rotation();
        stepSeconds(2);
        float r1 = (object("Rocket")->transform().position() - rocket->centre()).length();
        EXPECT_NEAR(r1, r0, 0.01f) << "on its circle";
        // At -10 degrees a second, two seconds turn the rocket by 20 degrees: clockwise when the
        // centre is on the right, the other way when it is on the left.
        EXPECT_NEAR(object("Rocket")->transform().rotation() - a0, -10 * 2 * float(factor), 0.5f);
    }
}

// A battery with three one-shot burst systems as children, named "Burst 0" to "Burst 2" so that
// playing() can find them by number. The step at the end of loading lets the battery start before
// a test reads its burst count or index.
class Fireworks : public RoadFixture {
protected:
    void loadBattery() {
        std::string bursts;
        for (int i = 0; i < 3; ++i)
            bursts +=
                fmt::format(R"({}{{"name": "Burst {}", "components": [{{"type": "ParticleSystem",
                "playOnAwake": false, "looping": false, "bursts": [{{"time": 0, "count": 5}}], "emissionRate": 0}}]}})",
                            i ? "," : "", i);
        loadWorld({R"({"name": "Battery", "position": [0, -3], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 1]}, {"type": "BehaviourOnClick"},
            {"type": "FireworkController", "FireworkSound": "Sounds/road_firework_burst",
             "SuccessSound": "Sounds/road_cheer", "FireworkVolume": 0.7}], "children": [)" +
                   bursts + "]}"});
        step();
    }
    FireworkController& battery() { return *get<FireworkController>("Battery"); }
    bool playing(int i) {
        return get<ParticleSystem>(fmt::format("Battery/Burst {}", i))->isPlaying();
    }
};

TEST_F(Fireworks, EachExplodeSetsOffTheNextBurstInTurnWrappingAfterTheLast) {
    loadBattery();
    ASSERT_EQ(battery().burstCount(), 3u);
    // The index names the burst that goes next, so it is read before Explode() moves it on. The
    // fourth call comes back to 0.
    for (int expected : {0, 1, 2, 0}) {
        EXPECT_EQ(battery().fireworkIndex(), expected);
        battery().Explode();
        EXPECT_TRUE(playing(expected));
        stepSeconds(1.5);
    }
    EXPECT_EQ(playsOf("Sounds/road_firework_burst"), 4);
    EXPECT_NEAR(volumeOf("Sounds/road_firework_burst"), 0.7f, 0.001f);
}

TEST_F(Fireworks, ATapOnTheBatteryCheersAndSetsOffFiveBurstsSevenTenthsOfASecondApart) {
    loadBattery();
    tapWorld({0, -3});
    EXPECT_EQ(playsOf("Sounds/road_cheer"), 1);
    EXPECT_EQ(playsOf("Sounds/road_firework_burst"), 0);
    // The cheer comes at once, but the first burst only after 0.7 s. Each pass steps one interval,
    // so the count must be 1 after 0.7 s and 5 after 3.5 s.
    for (int n = 1; n <= 5; ++n) {
        stepSeconds(0.7);
        EXPECT_EQ(playsOf("Sounds/road_firework_burst"), n) << "after " << n * 0.7 << " s";
    }
    // Long enough for two more bursts, had the series not stopped at five.
    stepSeconds(2);
    EXPECT_EQ(playsOf("Sounds/road_firework_burst"), 5);
    // The index is back to 5 modulo 3, which is 2, so the next tap would go on from there and not
    // from the first system.
    EXPECT_EQ(battery().fireworkIndex(), 2) << "five bursts went round three systems";
}

// One rocket with two particle children that play different parts: the flame burns during the
// flight and stops emitting at the burst, when the trail starts. The flight time and the burst
// delay are separate arguments, so a test can have the burst come at the end or on the way.
class FireworkRocket : public RoadFixture {
protected:
    void loadRocket(float duration, float delay) {
        loadWorld({fmt::format(R"({{"name": "Rocket", "position": [0, -3], "components": [
            {{"type": "SpriteRenderer", "sprite": "road/firework_rocket"}},
            {{"type": "FireworkRocketController", "Destination": [4, 3, 0], "Duration": {}, "ExplodeDelay": {},
              "StartSound": "Sounds/road_rocket_launch", "ExplodeSound": "Sounds/road_firework_burst"}}],
            "children": [
              {{"name": "Flame", "components": [{{"type": "ParticleSystem", "playOnAwake": false}}]}},
              {{"name": "Trail", "components": [{{"type": "ParticleSystem", "playOnAwake": false, "looping": false}}]}}]}})",
                               duration, delay)});
        step();
    }
    FireworkRocketController& rocket() { return *get<FireworkRocketController>("Rocket"); }
};

TEST_F(FireworkRocket, FliesNoseFirstWithItsFlameBurstsAfterItsDelayAndIsGoneTwoSecondsLater) {
    loadRocket(2, 2);
    rocket().Fly().Forget();
    EXPECT_TRUE(get<ParticleSystem>("Rocket/Flame")->isPlaying());
    EXPECT_EQ(playsOf("Sounds/road_rocket_launch"), 1);
    // Flight and delay are both 2 s here. The checks at 1.95 s and 2.05 s close in on the burst
    // from both sides.
    stepSeconds(1.95);
    EXPECT_FALSE(rocket().exploded());
    stepSeconds(0.1);
    EXPECT_TRUE(rocket().exploded());
    Vec3 p = object("Rocket")->transform().position();
    EXPECT_NEAR(p.x, 4, 0.05f);
    EXPECT_NEAR(p.y, 3, 0.05f);
    // The flight is straight, so at the end the nose still has the angle from start to goal.
    EXPECT_NEAR(object("Rocket")->transform().rotation(),
                FireworkRocketController::noseTowards({0, -3}, {4, 3}), 0.5f);
    EXPECT_FALSE(get<SpriteRenderer>("Rocket")->enabled());
    EXPECT_FALSE(get<ParticleSystem>("Rocket/Flame")->isEmitting());
    EXPECT_TRUE(get<ParticleSystem>("Rocket/Trail")->isPlaying());
    EXPECT_EQ(playsOf("Sounds/road_firework_burst"), 1);
    // The removal is counted from the burst at 2 s: at 3.95 s the object is still there, and at
    // 4.15 s it is gone.
    stepSeconds(1.9);
    EXPECT_NE(object("Rocket"), nullptr);
    stepSeconds(0.2);
    EXPECT_EQ(object("Rocket"), nullptr);
}

TEST_F(FireworkRocket, WithADelayShorterThanTheFlightItBurstsOnTheWayAndKeepsFlying) {
    // A 5 s flight with a burst after 1 s. The burst and the tween run independently, so the
    // rocket is still climbing at 2.05 s.
    loadRocket(5, 1);
    rocket().Fly().Forget();
    stepSeconds(1.05);
    ASSERT_TRUE(rocket().exploded());
    float y = object("Rocket")->transform().position().y;
    EXPECT_LT(y, 2.5f) << "not there yet";
    stepSeconds(1);
    EXPECT_GT(object("Rocket")->transform().position().y, y) << "the tween goes on";
    // Now 3.15 s after launch, two seconds past the burst. The object goes even though its 5 s
    // flight isn't finished.
    stepSeconds(1.1);
    EXPECT_EQ(object("Rocket"), nullptr);
}

TEST_F(FireworkRocket, TheNosePointsAlongTheWayUp) {
    // Straight up is 0 and angles grow anticlockwise, so right is -90, left is 90 and the diagonal
    // up to the right is -45.
    struct Case {
        Vec2 to;
        float degrees;
    } cases[] = {{{0, 5}, 0}, {{5, 0}, -90}, {{-5, 0}, 90}, {{3, 3}, -45}};
    for (auto c : cases)
        EXPECT_NEAR(FireworkRocketController::noseTowards({0, 0}, c.to), c.degrees, 1e-3f);
}

TEST_F(FireworkRocket, TheLauncherSendsRocketsToTheSkyButOnlyAFewAtOnce) {
    addTemplate("TestRocket", R"({"name": "TestRocket", "components": [
        {"type": "FireworkRocketController", "Duration": 1, "ExplodeDelay": 1}]})");
    loadWorld({R"({"name": "Crate", "position": [0, -3], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}, {"type": "BehaviourOnClick"},
        {"type": "FireworkLauncher", "Rocket": "TestRocket", "MaxRockets": 2, "SkyMin": [-2, 2], "SkyMax": [2, 4]}]})"});
    step();
    // Four taps with room for two rockets: the last two launch nothing.
    for (int i = 0; i < 4; ++i)
        tapWorld({0, -3});
    auto* launcher = get<FireworkLauncher>("Crate");
    EXPECT_EQ(launcher->flying(), 2);
    // Rockets are numbered by the launcher, and this first one is looked up at the top of the
    // scene and not under the crate.
    auto* first = object("TestRocket0");
    ASSERT_NE(first, nullptr);
    Vec3 to = first->getComponent<FireworkRocketController>()->Destination;
    EXPECT_TRUE(to.x >= -2 && to.x <= 2 && to.y >= 2 && to.y <= 4);
    // Each rocket lives 1 s until its burst and 2 s after it. At 3.2 s both are gone, which frees
    // their places, so the next tap launches again.
    stepSeconds(3.2);
    EXPECT_EQ(launcher->flying(), 0);
    tapWorld({0, -3});
    EXPECT_EQ(launcher->flying(), 1);
}

} // namespace
} // namespace wm::test
