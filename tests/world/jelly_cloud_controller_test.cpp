// A sky cloud through real frames and touches: taps rain or thunder, a resting finger squeezes it
// until it bursts and comes back, a drag pulls it along and a drifting cloud springs back onto
// its path, and the drag flag lingers on a countdown that is never restarted.

#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/softbody/jelly_sprite.h"
#include "world/sky/jelly_cloud_controller.h"
#include "world/sky_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Tests drive the cloud through pixel touches and stepped frames, then read its controller, mesh,
// animator and effects. The accessors look the object up on each call, so they stay right after a
// reload but must not be used once the cloud has been destroyed.
class Cloud : public SkyFixture {
protected:
    // The game's cloud at (x, 2), at the dispatcher's usual scale, with its own switches.
    void load(const std::string& fields, float x = 0, const std::string& more = "") {
        // Doubled braces are fmt's escape for single ones. The comma is added only when there are
        // fields, because the JSON would not parse with a trailing one.
        loadCharacters({fmt::format(R"({{"name": "cloudA", "template": "JellyCloud",
            "position": [{}, 2, 1], "scale": 0.65,
            "components": [{{"type": "JellyCloudController" {}}}]}})",
                                    x, fields.empty() ? "" : ", " + fields) +
                        more});
        // The jelly comes to rest before a test measures it, and sounds made while loading are not
        // counted.
        settle();
        recorder().clearPlays();
    }
    JellyCloudController& cloud() {
        return *object("cloudA")->getComponent<JellyCloudController>();
    }
    MeshRenderer& mesh() { return *object("cloudA")->getComponent<MeshRenderer>(); }
    ParticleSystem& burst() {
        return *object("cloudA/Cloud Particle Explosion")->getComponent<ParticleSystem>();
    }
    Animator& animator() { return *object("cloudA")->getComponent<Animator>(); }
    Vec2 centre() { return cloud().PointsRigids[0]->position(); }
    // Computed from the current centre, so a touch still lands on the cloud after it has drifted
    // or been dragged.
    Vec2 centrePixel() { return pixelOf(centre()); }
    // The next draw of 1..9 comes up even or odd.
    static void nextDrawIs(bool even) {
        // Tries seeds from 1 upwards until the first draw has the wanted parity. That trial uses
        // up the draw, so the same seed is set again and the next caller gets the same number.
        // Nothing else may draw in between.
        for (std::uint64_t s = 1;; ++s) {
            Random::seed(s);
            bool isEven = Random::range(1, 10) % 2 == 0;
            if (isEven != even) continue;
            Random::seed(s);
            return;
        }
    }
    void tapCloud(bool evenDraw) {
        // Seeded directly before the touch, so that the cloud's own draw is the first one after
        // it.
        nextDrawIs(evenDraw);
        tapAt(centrePixel());
    }
};

constexpr const char* kRain = "Sounds/rain_shower";
constexpr const char* kThunder = "Sounds/thunder_soft";

struct TapCase {
    const char* fields;
    bool evenDraw;
    const char* sound; // null: nothing
};

// With only rain enabled the draw does not matter. With only thunder an even draw thunders and an
// odd one does nothing. With both, even gives thunder and odd gives rain.
TEST_F(Cloud, ATapRainsOrThundersByItsSwitchesAndTheDraw) {
    for (auto c : {TapCase{R"("RainEnabled": true, "ThudnersEnabled": false)", true, kRain},
                   TapCase{R"("RainEnabled": true, "ThudnersEnabled": false)", false, kRain},
                   TapCase{R"("RainEnabled": false, "ThudnersEnabled": true)", true, kThunder},
                   TapCase{R"("RainEnabled": false, "ThudnersEnabled": true)", false, nullptr},
                   TapCase{R"("RainEnabled": true, "ThudnersEnabled": true)", true, kThunder},
                   TapCase{R"("RainEnabled": true, "ThudnersEnabled": true)", false, kRain}}) {
        SCOPED_TRACE(fmt::format("{} even {}", c.fields, c.evenDraw));
        // No time passes between cases, so the effect of the previous one would still be running;
        // a new load starts from an idle cloud.
        load(c.fields);
        tapCloud(c.evenDraw);
        std::vector<std::string> expected;
        if (c.sound) expected.push_back(c.sound);
        EXPECT_EQ(played(), expected);
        EXPECT_EQ(cloud().effectRunning(), c.sound != nullptr);
        // This compares pointers, not text, which works because the table holds the very constants
        // kRain and kThunder.
        if (c.sound == kRain) {
            EXPECT_TRUE(isActive("cloudA/Rain"));
            EXPECT_TRUE(animator().isPlaying("Rain"));
            EXPECT_FLOAT_EQ(volumeOf(kRain), 0.8f);
        }
        if (c.sound == kThunder) {
            EXPECT_TRUE(isActive("cloudA/Thunder"));
            EXPECT_TRUE(animator().isPlaying("Thunders"));
            EXPECT_FLOAT_EQ(volumeOf(kThunder), 1.0f);
        }
    }
}

TEST_F(Cloud, RainEndsWithItsSoundAndThunderLingersAFurtherOneAndAHalfSeconds) {
    load(R"("RainEnabled": true, "ThudnersEnabled": true)");
    tapCloud(false);
    stepSeconds(1.6); // the shower is about 1.4 s
    EXPECT_FALSE(cloud().effectRunning());
    EXPECT_FALSE(isActive("cloudA/Rain"));
    EXPECT_TRUE(animator().isPlaying("Empty"));
    tapCloud(true);
    // Thunder ends 1.5 s after its sound, so it is still on at 1.6 s and gone by 3.2 s.
    stepSeconds(1.6); // the rumble is shorter than that: the thunder is still on
    EXPECT_TRUE(isActive("cloudA/Thunder"));
    stepSeconds(1.6);
    EXPECT_FALSE(isActive("cloudA/Thunder"));
    EXPECT_FALSE(cloud().effectRunning());
}

TEST_F(Cloud, ASecondTapDuringRainStartsNothingNew) {
    load(R"("RainEnabled": true, "ThudnersEnabled": true)");
    tapCloud(false);
    stepSeconds(0.3);
    // An even draw would bring thunder if the tap were accepted, so hearing rain alone proves that
    // it was ignored.
    tapCloud(true);
    EXPECT_EQ(played(), std::vector<std::string>{kRain});
    // With the 0.3 s before, 1.8 s have passed, longer than the shower.
    stepSeconds(1.5);
    tapCloud(true);
    EXPECT_EQ(playsOf(kThunder), 1) << "once the rain is over a tap works again";
}

TEST_F(Cloud, AFingerRestingOnTheCloudSqueezesItUntilItBurstsAndItComesBack) {
    load(R"("RainEnabled": true)");
    input().touchDown(0, centrePixel());
    step();
    double pressed = now();
    // The five-second limit keeps the loop from running forever if the cloud never bursts; the
    // check on the mesh then fails.
    while (!cloud().explosionRunning() && now() < pressed + 5)
        step();
    EXPECT_GT(now() - pressed, 0.8) << "a squeeze takes its time";
    EXPECT_FALSE(mesh().enabled()) << "the cloud vanished";
    EXPECT_EQ(playsOf("Sounds/cloud_burst"), 1);
    step();
    EXPECT_GT(burst().particleCount(), 0);
    // The finger stays down past the burst, so its release comes while the cloud is gone and must
    // not count as a tap.
    stepSeconds(0.5);
    input().touchUp(0, centrePixel());
    step();
    EXPECT_EQ(playsOf(kRain), 0) << "no rain from a burst cloud";
    // About 2.4 s after the burst, still short of the 3 s. The next wait reaches about 4 s, when
    // the cloud is back with its appear animation running, and 0.6 s later that has ended.
    stepSeconds(1.9);
    EXPECT_FALSE(mesh().enabled());
    stepSeconds(1.6);
    EXPECT_TRUE(mesh().enabled()) << "back, 3 s after the burst";
    EXPECT_TRUE(animator().isPlaying("Appear"));
    stepSeconds(0.6);
    EXPECT_TRUE(animator().isPlaying("Empty"));
    EXPECT_FALSE(cloud().explosionRunning());
}

TEST_F(Cloud, LiftingTheFingerEarlyCancelsTheSqueezeAndTheCloudSpringsBack) {
    load("");
    auto* rim = cloud().PointsRigids[2].get();
    Vec2 middle = centre();
    float rest = Vec2::distance(rim->position(), middle);
    input().touchDown(0, centrePixel());
    step();
    // Shorter than the 0.8 s a squeeze needs at the least, so the finger lifts before a burst.
    stepSeconds(0.5);
    EXPECT_LT(Vec2::distance(rim->position(), middle), rest * 0.75f) << "squeezed in";
    input().touchUp(0, centrePixel());
    step();
    stepSeconds(5);
    EXPECT_TRUE(mesh().enabled());
    EXPECT_FALSE(cloud().explosionRunning());
    // Measured from the centre as it is now, because the whole cloud may have shifted while it
    // swung.
    EXPECT_NEAR(Vec2::distance(rim->position(), centre()), rest, rest * 0.15f) << "sprang back";
}

TEST_F(Cloud, WithoutExplodeOnSqueezeAFullSqueezeBurstsNothing) {
    load(R"("ExplodeOnSqueeze": false)");
    // The same three-second hold bursts the cloud in the next test, so here only the switch can
    // prevent it.
    hold(centrePixel(), 3);
    EXPECT_TRUE(mesh().enabled());
    EXPECT_FALSE(cloud().explosionRunning());
}

TEST_F(Cloud, WithoutAppearAfterExplodeTheBurstEndsTheCloud) {
    load(R"("AppearAfterExplode": false)");
    hold(centrePixel(), 3);
    step();
    EXPECT_EQ(object("cloudA"), nullptr);
    EXPECT_EQ(GameObject::find("cloudA Central Ref Point"), nullptr) << "its points went with it";
}

TEST_F(Cloud, ADragPullsTheCloudAlongXOnlyAndAStillCloudStaysWhereItIsLeft) {
    load("");
    Vec2 start = centre();
    Vec2 from = centrePixel();
    // At 72 pixels to a unit, 216 pixels are 3 units and 100 pixels are about 1.4, far more than
    // the 0.1 allowed in y.
    swipe(from, from + Vec2{216, -100}, 12); // 3 units right, a little down
    settle(1);
    EXPECT_NEAR(centre().x, start.x + 3, 0.3f);
    EXPECT_NEAR(centre().y, start.y, 0.1f) << "x only";
    EXPECT_FALSE(cloud().IsSwipe);
}

TEST_F(Cloud, ADriftingCloudDraggedAsideSpringsBackOntoItsPath) {
    // At 0.2 units a second the 50 units take 250 s, so the drift does not end during the test.
    load(R"("MoveOnStartDistanceX": -50, "MoveOnStartSpeed": 0.2)");
    Vec2 start = centre();
    Vec2 from = centrePixel();
    swipe(from, from + Vec2{216, 0}, 12);
    EXPECT_GT(centre().x, start.x + 1.5f) << "pulled aside";
    stepSeconds(2);
    // The path has moved 0.56 units left of the start by then, while the drag pulled the cloud to
    // the right.
    double onPath = start.x - 0.2 * 2.8; // it drifted on, except while held
    EXPECT_NEAR(centre().x, onPath, 0.3);
    EXPECT_LT(centre().x, start.x);
}

TEST_F(Cloud, TheDragFlagLingersOnACountdownThatANewDragDoesNotRestart) {
    load("");
    Vec2 from = centrePixel();
    swipe(from, from + Vec2{40, 0}, 4);
    EXPECT_TRUE(cloud().IsSwipePrelonged);
    stepSeconds(1.5);
    EXPECT_TRUE(cloud().IsSwipePrelonged) << "2 s the first time";
    swipe(centrePixel(), centrePixel() + Vec2{40, 0}, 4);
    // The waits add up to 1.9 s and the frames of the second swipe carry the count past 2 s. Had
    // that swipe restarted it, the flag would still be set.
    stepSeconds(0.4);
    EXPECT_FALSE(cloud().IsSwipePrelonged) << "the countdown ran on from where it stood";
    // This drag begins a new countdown of 10 s, so the flag is still on after 9 s and off after
    // 10.5 s.
    swipe(centrePixel(), centrePixel() + Vec2{40, 0}, 4);
    stepSeconds(9);
    EXPECT_TRUE(cloud().IsSwipePrelonged) << "10 s after it has run out once";
    stepSeconds(1.5);
    EXPECT_FALSE(cloud().IsSwipePrelonged);
}

TEST_F(Cloud, ItsEffectsFollowItsFirstRimPoint) {
    load("");
    Vec2 from = centrePixel();
    swipe(from, from + Vec2{144, 0}, 8);
    // One more frame lets the effects catch up with the rim point's last move.
    step();
    Vec2 rim = cloud().PointsRigids[1]->position();
    EXPECT_NEAR(object("cloudA/Rain")->transform().position().x, rim.x, 1e-3f);
    EXPECT_NEAR(object("cloudA/Thunder")->transform().position().y, rim.y, 1e-3f);
}

TEST_F(Cloud, TheCloudFindsItsPointsAndItsSize) {
    load("");
    EXPECT_TRUE(cloud().isInitialized());
    EXPECT_EQ(cloud().PointsRigids.size(), 13u) << "the centre and twelve rim points";
    EXPECT_EQ(cloud().PointsRigids[0]->gameObject().name(), "cloudA Central Ref Point");
    // The template's width of 3.6 units at scale 0.65 gives 2.34.
    EXPECT_NEAR(cloud().Size().x, 3.6f * 0.65f, 0.3f);
}

} // namespace
} // namespace wm::test
