// The small creatures as the garden ships them (their real templates): how they move, turn
// and answer a touch.

#include "core/helpers/random_movement.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "world/creatures/bee_controller.h"
#include "world/creatures/fish_controller.h"
#include "world/creatures/small_bird_controller.h"
#include "world/creatures/small_chick_controller.h"
#include "world/creatures/snail_controller.h"
#include "world/creatures/spider_controller.h"
#include "world/creatures/worm_controller.h"
#include "world/dispatchers/objects_dispatcher.h"
#include "world/world_fixture.h"

namespace wm::test {
namespace {

// Runs the garden's creatures in small worlds built from scene data, and checks how they move,
// turn and answer touches. A test places templates, steps a few frames so they start, touches them
// at world positions, and then reads velocities, animation states and the number of sounds played.
// Where chance decides, the draw is forced or the generator seeded before the step that uses it.
// Times are stepped as game seconds, so expectations on positions leave room for a few frames.
std::string placed(const std::string& name, const std::string& templ, Vec2 at,
                   const std::string& extra = "") {
    // Doubled braces come out as single ones. The extra text lands just before the closing brace,
    // so it must bring its own leading comma.
    return fmt::format(R"({{"name": "{}", "template": "{}", "position": [{}, {}]{}}})", name, templ,
                       at.x, at.y, extra);
}

class Creatures : public WorldFixture {
protected:
    // This helper and the next use the object without a null check, so the path must name a living
    // one. To test for removal, compare object() with nullptr.
    Vec2 position(const std::string& path) { return object(path)->transform().position().xy(); }
    Vec2 velocity(const std::string& path) { return get<Rigidbody2D>(path)->velocity(); }
    // Looks in the children too, so the path may name the creature or its animated part. Without
    // an animator the state is an empty text, which makes a comparison fail instead of crashing.
    std::string state(const std::string& path) {
        auto* a = object(path)->getComponentInChildren<Animator>();
        return a ? a->currentState() : "";
    }
    void touchOn(const std::string& path, Vec2 offset = {0, 0.3f}) {
        // Read once, so the press and the release land on the same point even if the creature
        // moves in between.
        Vec2 at = position(path) + offset;
        touchDown(at);
        touchUp(at);
    }
};

TEST_F(Creatures, AnOddDrawFlutsTheBirdUpAndBackToTheHeightItStarted) {
    loadWorld({placed("Bird", "GardenBird", {0, 0})});
    step();
    // Forced before the touch, because the touch makes the draw. A 1 leads to the flutter, while
    // the 0 in the next test leads to a walk.
    forceNextDraw(1, 2);
    touchDown({0, 0.4f});
    // The finger is never lifted here, so the press alone has to start the flutter.
    stepSeconds(0.6);
    EXPECT_NEAR(position("Bird").y, 0.6f, 0.08f) << "up one unit a second for 600 ms";
    EXPECT_EQ(state("Bird/birdBody"), "Flying");
    // The way down gets 0.7 s, a little more than the 0.6 s of the climb, so the bird is back at
    // rest when it is checked.
    stepSeconds(0.7);
    EXPECT_NEAR(position("Bird").y, 0, 0.08f);
    EXPECT_FALSE(get<SmallBirdController>("Bird")->reacting());
    EXPECT_EQ(playsOf("Sounds/flutter"), 1);
}

TEST_F(Creatures, AWalkingBirdIgnoresTouchesAndTurnsAtTheFencePostsForItsNextWalk) {
    // The post reaches from x = 1.05 to 1.35, in the way of a bird that walks right from 0. As a
    // trigger it reports the meeting without blocking the walk.
    loadWorld({placed("Bird", "GardenBird", {0, 0}),
               R"({"name": "SmallBirdColiders", "position": [1.2, 0.4],
                   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 2]}]})"});
    step();
    forceNextDraw(0, 1);
    touchDown({0, 0.4f});
    touchUp({0, 0.4f});
    stepSeconds(1.5);
    EXPECT_GT(velocity("Bird").x, 0.3f) << "walks right first";
    touchDown(position("Bird") + Vec2(0, 0.4f)); // ignored while walking
    // By now 5.5 s have passed since the first touch, so the walk is over. Had the second touch
    // counted, there would be another tweet below.
    stepSeconds(4);
    EXPECT_FALSE(get<SmallBirdController>("Bird")->reacting());
    EXPECT_TRUE(get<SmallBirdController>("Bird")->walksLeft()) << "it met the post";
    EXPECT_EQ(playsOf("Sounds/tweet"), 1) << "one walk, one tweet";
    EXPECT_EQ(playsOf("Sounds/step_soft"), 4);
    // Taken once the bird stands still, so the later comparison measures the second walk alone.
    float x = position("Bird").x;
    forceNextDraw(0, 1);
    touchDown(position("Bird") + Vec2(0, 0.4f));
    stepSeconds(2);
    EXPECT_LT(position("Bird").x, x) << "the next walk goes left";
}

TEST_F(Creatures, AChickTouchedWhileWalkingCheepsAndHopsAtFourFifthsOfItsSpeed) {
    loadWorld({placed("Chick", "GardenChick", {2, -2})});
    step(2);
    ASSERT_NEAR(velocity("Chick").x, -0.5f, 1e-3f) << "it walks left";
    touchOn("Chick", {0, 0.5f});
    // Four fifths of 0.5 is 0.4, and the sign stays: the hop slows the chick without turning it.
    EXPECT_NEAR(velocity("Chick").x, -0.4f, 1e-3f);
    EXPECT_EQ(state("Chick/body"), "Jump");
    EXPECT_EQ(playsOf("Sounds/cheep"), 1);
    // A little over a second, by which time the hop must have ended and given back the full 0.5.
    stepSeconds(1.05);
    EXPECT_NEAR(velocity("Chick").x, -0.5f, 1e-3f) << "its speed comes back";
    EXPECT_EQ(state("Chick/body"), "Walk");
}

TEST_F(Creatures, AChickBusyWithAnIdleActionOnlyCheepsAndTheCountdownWaitsMeanwhile) {
    // A fixed seed brings the idle action at the same moment in every run.
    Random::seed(5);
    loadWorld({placed("Chick", "GardenChick", {2, -2})});
    step(2);
    auto* chick = get<SmallChickController>("Chick");
    // Steps until the chick starts something by itself, for at most 3000 frames; the assertion
    // after the loop catches a chick that never does.
    for (int i = 0; i < 3000 && !chick->busy(); ++i)
        step();
    ASSERT_TRUE(chick->busy()) << "a pecking, hop or blink comes";
    Vec2 v = velocity("Chick");
    touchOn("Chick", {0, 0.5f});
    EXPECT_EQ(playsOf("Sounds/cheep"), 1);
    // Compared exactly, because a chick that does not hop must keep its velocity untouched.
    EXPECT_EQ(velocity("Chick").x, v.x) << "no hop";
}

TEST_F(Creatures, AFishOnTheLeftSwimsRightAndTurnsWithItsBubblesAtAVerticalEdge) {
    // The bubbles start at x = -0.5, off centre, so that mirroring them can be seen. They do not
    // play on awake, so their playing at the end is due to the tap.
    addTemplate("TestFish", R"({"name": "TestFish", "components": [
        {"type": "SpriteRenderer", "sprite": "garden/bee"},
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.4},
        {"type": "ParticleSystem", "playOnAwake": false, "shapePosition": [-0.5, 0]},
        {"type": "FishController", "SoundOnClick": "Sounds/bubble_1"}]})");
    // The edge's left face is at x = -1.1 and the fish has a radius of 0.4, so they meet when the
    // fish is at -1.5. From -3 at one unit a second that takes 1.5 s, well inside the 2.5 s
    // stepped below.
    loadWorld({placed("Fish", "TestFish", {-3, 0}),
               R"({"name": "WaterColliderVerRight", "position": [-1, 0],
                   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.2, 6]}]})"});
    step();
    EXPECT_NEAR(velocity("Fish").x, 1, 1e-3f) << "from its first frame";
    // The sprite and the bubbles' place are mirrored together while it swims right, and both go
    // back when it turns.
    EXPECT_TRUE(get<SpriteRenderer>("Fish")->flipX);
    EXPECT_FLOAT_EQ(get<ParticleSystem>("Fish")->shapePosition.x, 0.5f);
    stepSeconds(2.5);
    EXPECT_LT(velocity("Fish").x, 0) << "turned at the edge";
    EXPECT_FALSE(get<SpriteRenderer>("Fish")->flipX);
    EXPECT_FLOAT_EQ(get<ParticleSystem>("Fish")->shapePosition.x, -0.5f);
    tapWorld(position("Fish"));
    EXPECT_TRUE(get<FishController>("Fish")->talking());
    EXPECT_TRUE(get<ParticleSystem>("Fish")->isPlaying()) << "bubbles while it talks";
}

// One meeting of a fish and a box. The box's name matters: the last row uses one not named as a
// water edge, and the fish must swim through it unchanged.
struct FishAtAnEdgeCase {
    const char* name;
    Vec2 fishAt, velocity;
    const char* edge;
    Vec2 edgeAt, edgeSize;
    Vec2 expected; // velocity after the meeting
    friend void PrintTo(const FishAtAnEdgeCase& c, std::ostream* os) { *os << c.name; }
};

class FishAtAnEdge : public Creatures, public ::testing::WithParamInterface<FishAtAnEdgeCase> {};

TEST_P(FishAtAnEdge, TurnsOnlyWhenSwimmingTowardsIt) {
    const auto& c = GetParam();
    loadWorld({placed("Fish", "PondFishOrange", c.fishAt),
               fmt::format(R"({{"name": "{}", "active": false, "position": [{}, {}], "components": [
                   {{"type": "BoxCollider2D", "isTrigger": true, "size": [{}, {}]}}]}})",
                           c.edge, c.edgeAt.x, c.edgeAt.y, c.edgeSize.x, c.edgeSize.y)});
    // The edge is still inactive, so the fish can start without meeting it. Its velocity is set
    // next and the edge switched on last; in any other order the meeting could happen at the
    // fish's own starting velocity.
    step();
    get<Rigidbody2D>("Fish")->setVelocity(c.velocity);
    bool flipped = get<SpriteRenderer>("Fish")->flipX;
    object(c.edge)->setActive(true);
    // Long enough for the slowest case: at 0.5 units a second the fish covers 0.75 units, and the
    // edge's near face is 0.7 away.
    stepSeconds(1.5);
    EXPECT_NEAR(velocity("Fish").x, c.expected.x, 1e-3f);
    EXPECT_NEAR(velocity("Fish").y, c.expected.y, 1e-3f);
    // The sprite must flip exactly when the sideways direction changed. From (1, 0) to (-1, 0) it
    // flips; from (-1, 0.5) to (-1, -0.5) it stays as it was.
    EXPECT_EQ(get<SpriteRenderer>("Fish")->flipX, flipped != (c.expected.x != c.velocity.x))
        << "it faces the way it swims";
}

// The pond's fish are about 0.28 units round; an edge is 0.2 thick.
INSTANTIATE_TEST_SUITE_P(
    Pond, FishAtAnEdge,
    ::testing::Values(FishAtAnEdgeCase{"DriftingUpIntoTheTopEdgeDriftsDown",
                                       {0, 0},
                                       {-1, 0.5f},
                                       "WaterColliderHorTop",
                                       {0, 0.8f},
                                       {20, 0.2f},
                                       {-1, -0.5f}},
                      FishAtAnEdgeCase{"DriftingDownIntoTheBottomEdgeDriftsUp",
                                       {0, 0},
                                       {-1, -0.5f},
                                       "WaterColliderHorBottom",
                                       {0, -0.8f},
                                       {20, 0.2f},
                                       {-1, 0.5f}},
                      FishAtAnEdgeCase{"SwimmingIntoARightEdgeTurnsLeft",
                                       {0, 0},
                                       {1, 0},
                                       "WaterColliderVerRight",
                                       {0.8f, 0},
                                       {0.2f, 20},
                                       {-1, 0}},
                      FishAtAnEdgeCase{"MadeOnTheTopEdgeDriftingDownKeepsDriftingDown",
                                       {0, 0.55f},
                                       {-1, -0.5f},
                                       "WaterColliderHorTop",
                                       {0, 0.8f},
                                       {20, 0.2f},
                                       {-1, -0.5f}},
                      FishAtAnEdgeCase{"MadeOnALeftEdgeSwimmingRightKeepsSwimmingRight",
                                       {0, 0},
                                       {1, 0},
                                       "WaterColliderVerLeft",
                                       {-0.3f, 0},
                                       {0.2f, 20},
                                       {1, 0}},
                      FishAtAnEdgeCase{"AnythingElseItMeetsLeavesItAlone",
                                       {0, 0},
                                       {-1, 0.5f},
                                       "WaterLily",
                                       {-0.5f, 0.3f},
                                       {1, 1},
                                       {-1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Creatures, ATapOnATalkingFishStartsNoSecondTalkAndItsBubblesStopWithItsBlub) {
    loadWorld({placed("Fish", "PondFishBlue", {2, 0})});
    step();
    // Stopped, so the fish stays in place through the taps and the waiting.
    get<Rigidbody2D>("Fish")->setVelocity({0, 0});
    tapWorld(position("Fish"));
    EXPECT_EQ(playsOf("Sounds/bubble_2"), 1);
    EXPECT_GT(get<ParticleSystem>("Fish")->particleCount(), 0) << "bubbles at once";
    tapWorld(position("Fish"));
    EXPECT_EQ(playsOf("Sounds/bubble_2"), 1) << "still talking";
    stepSeconds(1.5);
    EXPECT_FALSE(get<FishController>("Fish")->talking());
    // Asks whether new bubbles are made, since those already out may live on after the talk.
    EXPECT_FALSE(get<ParticleSystem>("Fish")->isEmitting());
    tapWorld(position("Fish"));
    EXPECT_EQ(playsOf("Sounds/bubble_2"), 2) << "a new talk once the last has ended";
}

TEST_F(Creatures, ATouchedWormTurnsBackMirroredAndOneOffScreenIsRemoved) {
    // Both worms crawl left. The far one starts near the left edge and is left untouched, while
    // the other is turned round and must survive the same time.
    loadWorld({placed("Worm", "GardenWorm", {0, -2}), placed("Far", "GardenWorm", {-8.3f, 2})});
    step(2);
    EXPECT_EQ(playsOf("Sounds/pop_2"), 2) << "each pops out with a sound";
    EXPECT_LT(velocity("Worm").x, 0);
    float scaleX = object("Worm")->transform().localScale().x;
    touchDown(position("Worm") + Vec2(0, 0.2f));
    EXPECT_GT(velocity("Worm").x, 0);
    // The worm is mirrored through the sign of its scale, so its size has to stay the same.
    EXPECT_FLOAT_EQ(object("Worm")->transform().localScale().x, -scaleX);
    EXPECT_EQ(playsOf("Sounds/worm_squeak"), 1);
    stepSeconds(4);
    // A removed object is no longer found by its path.
    EXPECT_EQ(object("Far"), nullptr) << "it crawled off the left edge";
    EXPECT_NE(object("Worm"), nullptr);
}

TEST_F(Creatures, ATouchedSnailHidesForThreeSecondsThenCrawlsTheOtherWay) {
    loadWorld({placed("Snail", "GardenSnail", {0, -2})});
    step(2);
    // Kept from before the touch; at the end the snail must have the same speed with the opposite
    // sign.
    float v = velocity("Snail").x;
    ASSERT_LT(v, 0);
    touchOn("Snail");
    EXPECT_TRUE(get<SnailController>("Snail")->hidden());
    EXPECT_EQ(velocity("Snail").x, 0);
    EXPECT_EQ(state("Snail"), "Hide");
    stepSeconds(1);
    touchOn("Snail");
    EXPECT_EQ(playsOf("Sounds/shell_knock"), 1) << "a hidden snail only knocks";
    EXPECT_EQ(playsOf("Sounds/worm_squeak"), 1);
    // This makes 3.1 s since it hid and 2.1 s since the knock. If the knock restarted the three
    // seconds, the snail would still be hidden here.
    stepSeconds(2.1);
    EXPECT_FALSE(get<SnailController>("Snail")->hidden()) << "out 3 s after it hid";
    EXPECT_NEAR(velocity("Snail").x, -v, 1e-4f);
    EXPECT_EQ(state("Snail"), "Main");
}

TEST_F(Creatures, ATrimmedSnailHurriesOffTenfoldAndIsGoneEightSecondsLater) {
    // With a maximum of one, each further snail pushes out an earlier one.
    loadWorld({R"({"name": "Snails", "components": [
        {"type": "ObjectsDispatcher", "Objects": ["GardenSnail"], "MaxObjectsCount": 1}]})"});
    auto* dispatcher = get<ObjectsDispatcher>("Snails");
    // The call is not waited for, so the steps after it give the new snail time to appear and
    // start crawling.
    dispatcher->InstaniateNext({0, -2, 0}).Forget();
    step(2);
    float v = velocity("Snails/GardenSnail0").x;
    // The second snail exceeds the maximum, so the first is told to leave. It stays in the scene
    // for now and crawls on in its old direction, ten times as fast.
    dispatcher->InstaniateNext({3, -2, 0}).Forget();
    step(2);
    // Good only while the first snail lives; the checks after the long wait look it up by path
    // again.
    auto* first = get<SnailController>("Snails/GardenSnail0");
    EXPECT_TRUE(first->DestroyInProgress());
    EXPECT_NEAR(velocity("Snails/GardenSnail0").x, 10 * v, 1e-3f);
    dispatcher->InstaniateNext({-3, -2, 0}).Forget(); // skips the leaver, sends GardenSnail1
    // Just short of eight seconds since the first snail was trimmed. The 0.4 s stepped afterwards
    // carries it past the limit.
    stepSeconds(7.8);
    EXPECT_NE(object("Snails/GardenSnail0"), nullptr);
    EXPECT_TRUE(get<SnailController>("Snails/GardenSnail1")->DestroyInProgress());
    stepSeconds(0.4);
    EXPECT_EQ(object("Snails/GardenSnail0"), nullptr);
    // The second snail was trimmed two frames after the first, so its eight seconds are over too
    // and the newest one remains.
    EXPECT_EQ(childNames("Snails"), (std::vector<std::string>{"GardenSnail2"}));
}

TEST(Bee, KeepsUprightByFlippingExactlyFromNinetyUpToTwoHundredSeventyDegrees) {
    // Angles count within one turn, with 90 included and 270 not. So -180 acts as 180 and 450 as
    // 90, both flipped, while -90 acts as 270 and is not.
    struct Case {
        float degrees;
        bool flipped;
    } cases[] = {{0, false},   {89.9f, false}, {90, true},   {180, true}, {269.9f, true},
                 {270, false}, {-90, false},   {-180, true}, {450, true}, {359, false}};
    for (auto c : cases)
        EXPECT_EQ(BeeController::flippedAt(c.degrees), c.flipped) << c.degrees;
}

TEST_F(Creatures, AFlyingBeeIsDrawnFlippedWhileItHeadsLeft) {
    loadWorld({placed("Bee", "GardenBee", {0, 0})});
    // Switched off so that the bee keeps the headings set by hand below.
    object("Bee")->getComponent<RandomMovement>()->setEnabled(false);
    object("Bee")->transform().setRotation(180);
    step();
    // The bee is turned as a whole, so at 180 degrees it would hang upside down. Flipping it
    // vertically, not sideways, puts it upright again.
    EXPECT_TRUE(get<SpriteRenderer>("Bee")->flipY);
    object("Bee")->transform().setRotation(10);
    step();
    EXPECT_FALSE(get<SpriteRenderer>("Bee")->flipY);
}

TEST_F(Creatures, ATappedSpiderDancesOnceAtATime) {
    loadWorld({placed("Tree", "AnimalTree", {0, -4.5f})});
    step();
    // The tap goes below the spider's own position, and its place is read through the tree it
    // belongs to.
    Vec2 spider = position("Tree/SpiderSpot/Spider") + Vec2(0, -0.45f);
    tapWorld(spider);
    EXPECT_EQ(state("Tree/SpiderSpot/Spider"), "Main");
    // The position is read again because the dance may have moved the spider. This tap must start
    // neither a second dance nor a second sound.
    tapWorld(position("Tree/SpiderSpot/Spider") + Vec2(0, -0.45f));
    EXPECT_EQ(playsOf("Sounds/spider_boing"), 1);
    stepSeconds(1.85);
    EXPECT_EQ(state("Tree/SpiderSpot/Spider"), "Empty");
    // The animation is back at rest already; the extra second lets the controller finish its run
    // as well.
    stepSeconds(1);
    EXPECT_FALSE(get<SpiderController>("Tree/SpiderSpot/Spider")->running());
}

} // namespace
} // namespace wm::test
