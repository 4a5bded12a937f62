// The garden's props as it ships them: the windmill, the bubble wand, the sunflower, the
// standing flowers and the sprite holder the fruit uses.

#include "platform/animation/animator.h"
#include "platform/core/application.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/softbody/rooted_jelly.h"
#include "world/garden_props/changable_sprite.h"
#include "world/garden_props/flower_standing_controller.h"
#include "world/garden_props/mill_controller.h"
#include "world/garden_props/moving_particle_controller.h"
#include "world/garden_props/sunflower_controller.h"
#include "world/sun_moon/sun_controller.h"
#include "world/world_fixture.h"

namespace wm::test {
namespace {

// Tests the mill's two formulas with tables of values, and everything else by loading props into a
// world, feeding touches and reading back positions, sounds, materials and particles. Single taps
// are given in world units, while drags go to input() in pixels with a step after each move,
// because the wand's answer depends on how far the finger gets between frames. pixelOf and
// screenToWorldPoint convert between the two. Several tests remember a prop's place before the
// touch, to tell afterwards whether it moved, stayed on its pivot or swayed back.
class GardenProps : public WorldFixture {
protected:
    Vec2 at(const std::string& path) { return object(path)->transform().position().xy(); }
};

TEST(Mill, ATapGivesItsTorqueAndAFlickScalesWithItsLengthAcrossTheScreen) {
    // Must come first, since a flick is measured against the screen width: horizontal plus
    // vertical distance over 1280, times 500. So 320 + 320 is half the width and gives 250, while
    // a tap gives 50 whatever distance it carries.
    Application::setScreenSize(1280, 720);
    MillController mill;
    struct Case {
        bool swipe;
        float horizontal, vertical, torque;
    } cases[] = {
        {false, 300, 0, 50}, {true, 640, 0, 250}, {true, 1280, 0, 500}, {true, 320, 320, 250}};
    for (auto c : cases) {
        TouchInfo t(0);
        t.IsSwipe = c.swipe;
        t.TotalDistanceHorizontal = c.horizontal;
        t.TotalDistanceVertical = c.vertical;
        EXPECT_FLOAT_EQ(mill.torqueFor(t), c.torque) << c.horizontal << " " << c.vertical;
    }
}

TEST(Mill, ClicksComeAfterLargerSlowDownsWhileTheWheelIsFast) {
    // A click needs a drop from `last` to `speed` of about 200 above 4000, 160 above 2000 and 80
    // below that. The limits belong to the lower band: at 4000 a drop of 161 is enough, at 2000
    // one of 81. A `last` of -1 stands for no click yet and clicks at once.
    struct Case {
        float speed, last;
        bool clicks;
    } cases[] = {{100, -1, true},     {5000, 5201, true},  {5000, 5199, false},
                 {3000, 3161, true},  {3000, 3159, false}, {1500, 1581, true},
                 {1500, 1579, false}, {4000, 4161, true},  {2000, 2081, true}};
    for (auto c : cases)
        EXPECT_EQ(millClicks(c.speed, c.last), c.clicks) << c.speed << " " << c.last;
}

TEST_F(GardenProps, ATapSpinsTheBladesWhichClickLessOftenAsTheySlowDown) {
    loadWorld({R"({"name": "Mill", "template": "Windmill", "position": [0, -3]})"});
    step(2);
    Vec2 hub = at("Mill/Blades");
    tapWorld(hub + Vec2(0.8f, 0.8f));
    // The spelling is part of the logged text, so the two have to be changed together.
    EXPECT_EQ(log.countContaining("AddTorgue: 50"), 1u);
    EXPECT_EQ(playsOf("Sounds/whoosh_1"), 1);
    step(3);
    float spin = get<Rigidbody2D>("Mill/Blades")->angularVelocity();
    EXPECT_GT(spin, 100) << "counter-clockwise";
    EXPECT_NEAR(at("Mill/Blades").x, hub.x, 0.01f) << "on its pivot";
    // Another point on the wheel while it still turns: the second touch adds a clicking routine
    // beside the first instead of replacing it.
    tapWorld(hub + Vec2(-0.8f, 0.8f));
    EXPECT_EQ(get<MillController>("Mill/Blades")->clickRoutines(), 2) << "one per touch";
    recorder().clearPlays();
    stepSeconds(1);
    int firstSecond = playsOf("Sounds/mill_click");
    // Skips ahead so that the fifth second is compared with the first; the plays are cleared again
    // so that the clicks in between do not count.
    stepSeconds(3);
    recorder().clearPlays();
    stepSeconds(1);
    int laterSecond = playsOf("Sounds/mill_click");
    EXPECT_GT(firstSecond, 0);
    EXPECT_LT(laterSecond, firstSecond);
    stepSeconds(15);
    EXPECT_EQ(get<MillController>("Mill/Blades")->clickRoutines(), 0) << "all end once it stops";
}

TEST_F(GardenProps, AWheelThatCannotTurnClicksOnceNotOnEveryFrame) {
    loadWorld({R"({"name": "Mill", "template": "Windmill", "position": [0, -3]})"});
    step(2);
    // A static body does not respond to torque, so the speed stays 0. The first check has no
    // earlier click and sounds; from then on the slow-down is 0 - 0 = 0, too little for another.
    get<Rigidbody2D>("Mill/Blades")->setBodyType(RigidbodyType2D::Static);
    tapWorld(at("Mill/Blades") + Vec2(0.8f, 0.8f));
    stepSeconds(2.5);
    EXPECT_EQ(playsOf("Sounds/mill_click"), 1);
    EXPECT_EQ(get<MillController>("Mill/Blades")->clickRoutines(), 0) << "over after its 2 s";
}

class Wand : public GardenProps {
protected:
    void SetUp() override {
        loadWorld({R"({"name": "Wand", "template": "BubbleWand", "position": [0, 0]})"});
        step();
        // The wand stands at the world's origin, so this pixel is on it and the drags below are
        // offsets from there.
        start_ = pixelOf(Vec2(0, 0));
    }
    Vec2 start_;
};

TEST_F(Wand, ASlowDragLeavesItAndAQuickOneMakesItJumpToTheFinger) {
    input().touchDown(0, start_);
    step();
    for (int i = 1; i <= 4; ++i) { // 15 px a frame, past the swipe threshold
        input().touchMove(0, start_ + Vec2(15.0f * float(i), 0));
        step();
    }
    EXPECT_NEAR(at("Wand").x, 0, 1e-4f) << "slow steps leave it";
    // The finger was 60 px along, so this single frame takes it 100 px across and 90 px in y,
    // against 15 px a frame before.
    Vec2 far = start_ + Vec2(160, 90);
    input().touchMove(0, far);
    step();
    Vec2 w = camera().screenToWorldPoint(far);
    EXPECT_NEAR(at("Wand").x, w.x, 1e-3f);
    EXPECT_NEAR(at("Wand").y, w.y, 1e-3f);
    EXPECT_EQ(playsOf("Sounds/bubble_2"), 1);
    // 60 px in one frame still counts as quick, so the wand follows although the sound is held
    // back.
    input().touchMove(0, far + Vec2(60, 0)); // within 100 ms of the last sound
    step();
    EXPECT_EQ(playsOf("Sounds/bubble_2"), 1) << "at most one sound per 100 ms";
    EXPECT_GT(at("Wand").x, w.x) << "but it still moves";
    input().touchUp(0, far + Vec2(60, 0));
    step();
    EXPECT_FALSE(get<MovingParticleController>("Wand")->activeFinger().has_value());
}

TEST_F(Wand, ASecondFingerCannotTakeItWhileTheFirstDrags) {
    input().touchDown(0, start_);
    input().touchDown(1, start_ + Vec2(10, 10));
    step();
    // The fingers pull in opposite directions by equal steps, so the sign of the wand's x tells
    // which of them leads it.
    for (int i = 1; i <= 3; ++i) {
        input().touchMove(0, start_ + Vec2(40.0f * float(i), 0));
        input().touchMove(1, start_ + Vec2(-40.0f * float(i), 0));
        step();
    }
    EXPECT_GT(at("Wand").x, 0) << "it follows the first finger only";
    EXPECT_EQ(get<MovingParticleController>("Wand")->activeFinger(), 0);
}

TEST_F(Wand, StarsAndBubblesAreTheTwoLooksOfItsParticles) {
    auto* wand = get<MovingParticleController>("Wand");
    auto* renderer = get<ParticleSystemRenderer>("Wand");
    EXPECT_EQ(renderer->material.name, "garden/bubble");
    wand->SetStarMaterial();
    EXPECT_EQ(renderer->material.name, "common/particle_star");
    wand->SetBubbleMaterial();
    EXPECT_EQ(renderer->material.name, "garden/bubble");
}

TEST_F(GardenProps, DraggingTheBladesBendsTheMastAndTheBladesGoAlong) {
    loadWorld({R"({"name": "Mill", "template": "Windmill", "position": [0, -3]})"});
    step(2);
    Vec2 hub = at("Mill/Blades");
    Vec2 from = hub + Vec2(0.6f, 0.6f);
    std::vector<Vec2> path;
    // 0.1 units a frame, 0.8 in all. The points are fixed before the press, so they do not shift
    // when the blades start to move.
    for (int i = 1; i <= 8; ++i)
        path.push_back(pixelOf(from + Vec2(0.1f * float(i), 0)));
    input().touchDown(0, pixelOf(from));
    step();
    for (auto& p : path) {
        input().touchMove(0, p);
        step();
    }
    EXPECT_GT(object("Mill")->getComponent<RootedJelly>()->lean(), 1) << "leans right";
    EXPECT_GT(at("Mill/Blades").x, hub.x + 0.2f) << "the blades ride on the mast's top";
    input().touchUp(0, path.back());
    // The mast springs back over time after the release, hence the long wait and the looser
    // tolerance.
    stepSeconds(4);
    EXPECT_NEAR(at("Mill/Blades").x, hub.x, 0.1f) << "and it sways home";
}

TEST_F(GardenProps, TheWandShowsBubblesFromTheFirstFrameAndStarsWithinAFrameOfSunset) {
    loadWorld({R"({"name": "SunMoon", "template": "SunMoon", "position": [-3, 3]})",
               R"({"name": "Wand", "template": "BubbleWand", "position": [0, 0],
                   "components": [{"type": "BubbleMaterialChanger", "Sun": "SunMoon/sun"}]})"});
    auto* renderer = get<ParticleSystemRenderer>("Wand");
    renderer->setMaterial({}); // whatever the scene gave it, the first frame decides
    step();
    EXPECT_EQ(renderer->material.name, "garden/bubble");
    auto* sun = get<SunController>("SunMoon/sun");
    // The flag is set directly instead of playing out a sunset; the wand picks up the change
    // during the next step.
    sun->IsUp = false;
    step();
    EXPECT_EQ(renderer->material.name, "common/particle_star");
    sun->IsUp = true;
    step();
    EXPECT_EQ(renderer->material.name, "garden/bubble");
}

TEST_F(GardenProps, TheSunflowerSparklesWhileItSingsAndIgnoresTouchesMeanwhile) {
    loadWorld({R"({"name": "Sunflower", "template": "Sunflower", "position": [0, -4.5]})"});
    step();
    // Held down without a release, which shows that the song starts on the press.
    touchDown({0, 0});
    auto* sparkles = get<ParticleSystem>("Sunflower");
    EXPECT_TRUE(sparkles->isPlaying());
    touchUp({0, 0});
    // Still on the flower and still during the song: were it not ignored, the count below would be
    // 2.
    touchDown({0.2f, 0});
    touchUp({0.2f, 0});
    EXPECT_EQ(playsOf("Sounds/sunflower_song"), 1);
    stepSeconds(2);
    EXPECT_FALSE(sparkles->isPlaying());
    EXPECT_FALSE(get<SunflowerController>("Sunflower")->reacting());
}

TEST_F(GardenProps, AStandingFlowerOpensAsOneOfItsBlossomsAndSingsWhenTapped) {
    loadWorld({R"({"name": "Tulip", "template": "StandingFlower", "position": [0, -3]})",
               R"({"name": "Plain", "template": "StandingFlower", "position": [3, -3],
                   "components": [{"type": "FlowerStandingController", "ShowRandomFlower": false}]})"});
    step();
    // The blossom is drawn at random, so the test checks that it comes from the flower's own list
    // and does not name one.
    const std::string head =
        object("Tulip/FlowerHead")->getComponent<SpriteRenderer>()->sprite.name;
    auto& kinds = get<FlowerStandingController>("Tulip")->Flowers;
    EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](auto& s) { return s.name == head; }));
    EXPECT_EQ(object("Plain/FlowerHead")->getComponent<SpriteRenderer>()->sprite.name,
              "garden/tulip_red")
        << "keeps the blossom it was given";
    // 1.5 units above the foot of Tulip and 3 to the left of Plain, so a single flower is tapped
    // and sings.
    tapWorld({0, -1.5f});
    EXPECT_EQ(playsOf("Sounds/flower_sing"), 1);
    EXPECT_EQ(object("Tulip")->getComponent<Animator>()->currentState(), "Wiggle");
}

TEST_F(GardenProps, ChangableSpriteStepsOneTwoZeroOneFromStart) {
    loadWorld(
        {R"({"name": "Fruit", "components": [{"type": "SpriteRenderer", "sprite": "garden/apple"},
        {"type": "ChangableSprite", "Sprites": ["garden/apple", "garden/pear", "garden/plum"]}]})"});
    step();
    auto* changer = get<ChangableSprite>("Fruit");
    std::vector<std::string> shown;
    // Apple, index 0, is already on view, so the first call shows index 1. After plum at index 2
    // the count wraps, (2 + 1) % 3 = 0, and apple comes round again.
    for (int i = 0; i < 4; ++i) {
        changer->ChangeSpriteToNext();
        shown.push_back(get<SpriteRenderer>("Fruit")->sprite.name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"garden/pear", "garden/plum", "garden/apple",
                                               "garden/pear"}));
}

} // namespace
} // namespace wm::test
