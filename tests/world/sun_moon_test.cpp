// The sun and the moon through real swipes and taps: a downward swipe on the one that is up sets
// it while the other rises, nothing else starts during the 3 s hand-over, the long straight swipe
// anywhere counts only where the scene allows it, taps play each body's little show, and the
// landscape takes its calm night look while the moon is up.

#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "world/sky_fixture.h"
#include "world/sun_moon/day_night_tint.h"
#include "world/sun_moon/moon_controller.h"
#include "world/sun_moon/sun_controller.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Loads the sun and moon with a night sky, a hill and a pig, then swipes and taps at pixel
// positions taken from the bodies themselves. Each test calls load() first; it sets the same swipe
// option on both controllers and clears the recorded sounds. The two controllers hand over to each
// other through their IsUp flags, and the tint on the night sky recolours the rest of the scene
// along with them.
class SunMoon : public SkyFixture {
protected:
    // The game's sun and moon with the sun at (0, 2.5); `anywhere` sets OnEachSwipeChangeSun.
    void load(bool anywhere = false) {
        std::string sky = R"({"name": "SunMoon", "template": "SunMoon", "position": [0, 2.5]})";
        loadCharacters({sky, R"({"name": "NightSky", "template": "NightSky", "position": [0, 2]})",
                        R"({"name": "Hill", "position": [4, -3], "components": [
                            {"type": "SpriteRenderer", "sprite": "demo/hill", "sortingLayer": "Background"}]})",
                        R"({"name": "Characters", "children": [{"name": "Pig", "position": [-4, -3],
                            "components": [{"type": "SpriteRenderer", "sprite": "farm/pig_body"}]}]})"});
        sun().OnEachSwipeChangeSun = moon().OnEachSwipeChangeSun = anywhere;
        step();
        recorder().clearPlays();
    }
    SunController& sun() { return *object("SunMoon/sun")->getComponent<SunController>(); }
    MoonController& moon() { return *object("SunMoon/moon")->getComponent<MoonController>(); }
    Animator& moonAnimator() { return *object("SunMoon/moon")->getComponent<Animator>(); }
    Vec2 sunPixel() { return pixelOf("SunMoon/sun"); }
    Vec2 moonPixel() { return pixelOf("SunMoon/moon"); }
    // Screen y grows upwards here, so a downward swipe subtracts from y. `aside` slants it to the
    // right.
    void swipeDownFrom(Vec2 from, float pixels = 200, float aside = 0) {
        swipe(from, from + Vec2{aside, -pixels}, 10);
    }
    // Both flags are checked, so a state with both bodies up, or both down, counts as neither day
    // nor night.
    bool isDay() { return sun().IsUp && !moon().IsUp; }
    bool isNight() { return !sun().IsUp && moon().IsUp; }
};

TEST_F(SunMoon, ASwipeDownOnTheSunSetsItAndRaisesTheMoon) {
    load();
    ASSERT_TRUE(isDay());
    swipeDownFrom(sunPixel());
    EXPECT_TRUE(sun().isMoving());
    EXPECT_TRUE(moon().isMoving());
    stepSeconds(1.5);
    // Halfway through the 3 s, both bodies are on their way. Neither swipe may restart or reverse
    // the move, which the check after one more second confirms.
    swipeDownFrom(sunPixel()); // during the hand-over: nothing
    swipeDownFrom(moonPixel());
    stepSeconds(1.5);
    EXPECT_TRUE(isNight());
    EXPECT_FALSE(sun().isMoving());
    EXPECT_FALSE(moon().isMoving());
    // The moon takes over the sun's own height, 2.5 from load(), and the sun comes back to that
    // height in the next test.
    EXPECT_NEAR(object("SunMoon/moon")->transform().position().y, 2.5f, 0.05f)
        << "where the sun stood";
    EXPECT_LT(object("SunMoon/sun")->transform().position().y, -6) << "below the hills";
    stepSeconds(1);
    EXPECT_TRUE(isNight()) << "the swipes during the hand-over started nothing";
}

TEST_F(SunMoon, ASwipeDownOnTheMoonBringsTheDayBack) {
    load();
    swipeDownFrom(sunPixel());
    stepSeconds(3.2);
    swipeDownFrom(moonPixel());
    stepSeconds(3.2);
    EXPECT_TRUE(isDay());
    EXPECT_NEAR(object("SunMoon/sun")->transform().position().y, 2.5f, 0.05f);
}

TEST_F(SunMoon, AnUpwardSwipeOrOneOnTheBodyThatIsDownDoesNothing) {
    load();
    swipe(sunPixel(), sunPixel() + Vec2{0, 200}, 10);
    swipeDownFrom(moonPixel() + Vec2{0, 300}); // where the moon waits, off the screen's bottom
    stepSeconds(3.5);
    EXPECT_TRUE(isDay());
    EXPECT_FALSE(sun().isMoving());
}

// One row of the table below: the swipe's size, whether the scene allows it anywhere, and whether
// night should follow.
struct LongSwipe {
    const char* what;
    bool anywhere;
    float down, aside; // shares of the screen's height and width
    bool switches;
};

TEST_F(SunMoon, ALongStraightSwipeDownAnywhereSwitchesOnlyWhereAllowed) {
    // On a 1280 by 720 screen the first row goes 576 pixels down and 64 aside, and switches. The
    // short one covers only 432 pixels down, and the slanted one drifts 320 aside, so neither
    // counts. The last is long and straight, but the option is off.
    for (auto c : {LongSwipe{"long and straight", true, 0.8f, 0.05f, true},
                   LongSwipe{"short", true, 0.6f, 0.0f, false},
                   LongSwipe{"slanted", true, 0.8f, 0.25f, false},
                   LongSwipe{"not allowed", false, 0.8f, 0.0f, false}}) {
        SCOPED_TRACE(c.what);
        // Each case reloads the scene, so a switch to night in one row can't carry over into the
        // next.
        load(c.anywhere);
        Vec2 from{900, 690}; // far from the sun
        swipe(from, from + Vec2{c.aside * 1280, -c.down * 720}, 12);
        stepSeconds(3.2);
        EXPECT_EQ(isNight(), c.switches);
    }
}

TEST_F(SunMoon, ATapOnTheSunPlaysItsLittleDance) {
    load();
    tapAt(sunPixel());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/chime_2"});
    EXPECT_FLOAT_EQ(volumeOf("Sounds/chime_2"), 0.8f);
    EXPECT_TRUE(object("SunMoon/sun")->getComponent<Animator>()->isPlaying("Main"));
}

TEST_F(SunMoon, SwipingTheSunDownDuringItsTapDanceDoesNothing) {
    load();
    tapAt(sunPixel());
    // The sun is still in its dance here, and the dance blocks the swipe altogether: 3.5 s later,
    // longer than a full hand-over, it is still day.
    swipeDownFrom(sunPixel());
    stepSeconds(3.5);
    EXPECT_TRUE(isDay());
}

TEST_F(SunMoon, TheMoonAnswersTapsOnlyWhileUpAndThenHoldsItsPose) {
    load();
    // Aims at the moon's waiting place, as the swipe at the body that is down does. No sound at
    // all may come of it.
    tapAt(moonPixel() + Vec2{0, 300});
    EXPECT_EQ(played().size(), 0u);
    swipeDownFrom(sunPixel());
    stepSeconds(3.2);
    // Drops whatever was played during the hand-over, so that the lullaby is the only sound left
    // to compare.
    recorder().clearPlays();
    tapAt(moonPixel());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/moon_lullaby"});
    EXPECT_TRUE(moonAnimator().isPlaying("Main"));
    EXPECT_FLOAT_EQ(moonAnimator().speed, 1);
    stepSeconds(4.3);
    EXPECT_FLOAT_EQ(moonAnimator().speed, 1) << "still rocking before 4.5 s";
    // About 4.7 s after the tap, past the 4.5 s mark. The pose is held by setting the animator's
    // speed to 0, so the next swipe has to set it back to 1 before the moon can move its limbs
    // again.
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(moonAnimator().speed, 0) << "frozen where it stands";
    swipeDownFrom(moonPixel());
    EXPECT_FLOAT_EQ(moonAnimator().speed, 1) << "moving again";
}

TEST_F(SunMoon, TheSunsRaysTurnALittleEveryFrame) {
    load();
    auto& rays = object("SunMoon/sun/sunBackground")->transform();
    float before = rays.localRotation();
    // The turn is counted per frame and not per second: 30 frames at 0.1 each give 3.
    step(30);
    EXPECT_NEAR(rays.localRotation() - before, 30 * 0.1f, 1e-3f);
}

TEST_F(SunMoon, AtNightTheLandscapeTakesACalmBlueAndTheCharactersStayBright) {
    load();
    auto& hill = *object("Hill")->getComponent<SpriteRenderer>();
    auto& pig = *object("Characters/Pig")->getComponent<SpriteRenderer>();
    auto& stars = *object("NightSky/nightSky")->getComponent<SpriteRenderer>();
    auto& tint = *object("NightSky")->getComponent<DayNightTint>();
    EXPECT_EQ(hill.color, Color::white());
    swipeDownFrom(sunPixel());
    // Half of the 3 s hand-over, so the tint should be near its middle. The wide bounds, 0.3 to
    // 0.7, leave room for easing.
    stepSeconds(1.5);
    EXPECT_GT(tint.night(), 0.3f);
    EXPECT_LT(tint.night(), 0.7f) << "it comes on over the hand-over";
    // Brings the total to 3.3 s, just past the hand-over, when the tint must have reached exactly
    // 1.
    stepSeconds(1.8);
    EXPECT_FLOAT_EQ(tint.night(), 1);
    EXPECT_LT(hill.color.r, 0.7f);
    EXPECT_GT(hill.color.b, 0.8f) << "blue, not black";
    EXPECT_GT(pig.color.r, 0.8f) << "the characters stay bright";
    // The pig is dimmed a little too: its red lies between 0.8 and 1, while the hill's falls below
    // 0.7.
    EXPECT_LT(pig.color.r, 1.0f);
    EXPECT_EQ(object("SunMoon/moon/face")->getComponent<SpriteRenderer>()->color, Color::white())
        << "the moon glows as it is";
    EXPECT_TRUE(object("NightSky/nightSky")->activeSelf());
    EXPECT_FLOAT_EQ(stars.color.a, 1);
    swipeDownFrom(moonPixel());
    stepSeconds(3.2);
    // An exact comparison, so the starting colours must be restored as they were; undoing the tint
    // with a small rounding error would fail here.
    EXPECT_EQ(hill.color, Color::white()) << "the day's colours come back exactly";
    EXPECT_EQ(pig.color, Color::white());
    EXPECT_FALSE(object("NightSky/nightSky")->activeSelf());
}

} // namespace
} // namespace wm::test
