// The trees as the garden ships them: leaves on a touch, the falling-leaves sound on a swipe,
// fruit that falls, bounces and grows back, and the owl in the round tree.

#include "platform/animation/animator.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "world/trees/animal_in_tree_controller.h"
#include "world/trees/falling_fruit_controller.h"
#include "world/trees/tree_controller.h"
#include "world/trees/tree_jelly_controller.h"
#include "world/world_fixture.h"

namespace wm::test {
namespace {

// The order matters to the regrowth test: it drops entries 0 to 3 first and keeps the last one
// hanging. Fruit Apple Top knocks the plum down when it falls, so it has to stay last.
const char* kFruits[] = {"Fruit Apple", "Fruit Pear", "Fruit Plum", "Fruit Orange",
                         "Fruit Apple Top"};

class Trees : public WorldFixture {
protected:
    // jellyFields is a raw piece of JSON spliced in after the component's type, so it needs no
    // leading or trailing comma. With "SwipeOnMove": false the round tree gets a components list
    // holding that one field; left empty, the list is omitted and the template's own settings
    // apply.
    void loadTrees(const std::string& jellyFields = "") {
        loadWorld(
            {R"({"name": "Tree", "template": "FruitTree", "position": [-4, -4.5]})",
             R"({"name": "Round", "template": "AnimalTree", "position": [4, -4.5])" +
                 (jellyFields.empty() ? std::string()
                                      : R"(, "components": [{"type": "TreeJellyController", )" +
                                            jellyFields + "}]") +
                 "}"});
        step(2);
    }
    // Fruits leave the tree when they fall, so they are looked up wherever they are.
    GameObject* fruit(const std::string& name) {
        if (auto* o = object("Tree/" + name)) return o;
        return object(name);
    }
    Vec2 at(GameObject* o) { return o->transform().position().xy(); }
    bool leavesOn(const std::string& tree) {
        return object(tree + "/Leafs/Particle System")->getComponent<ParticleSystem>()->isPlaying();
    }
    // Worked out from the position loadTrees gives "Tree", here (-5.3, -0.2), so moving the tree
    // there means moving this too.
    Vec2 crown() { return {-4 - 1.3f, -4.5f + 4.3f}; } // a spot of the crown without fruit
    std::vector<float> volumesOf(const std::string& clip) {
        std::vector<float> out;
        for (auto& p : recorder().plays())
            if (p.clip == clip) out.push_back(p.volume);
        return out;
    }
};

TEST_F(Trees, ATouchOnTheTreeAloneShedsLeavesUntilTwoSecondsAfterTheFingerLifts) {
    loadTrees();
    touchDown(crown());
    EXPECT_TRUE(leavesOn("Tree"));
    EXPECT_EQ(playsOf("Sounds/rustle_1"), 1);
    // Holding for a second separates a countdown started by the lift from one started by the
    // touch, which would already be over at the first check, 1.9 s after the lift.
    stepSeconds(1);
    touchUp(crown());
    stepSeconds(1.9);
    EXPECT_TRUE(leavesOn("Tree"));
    stepSeconds(0.2);
    EXPECT_FALSE(leavesOn("Tree"));
}

TEST_F(Trees, TouchingAgainWithinTwoSecondsKeepsTheLeavesFalling) {
    loadTrees();
    tapWorld(crown());
    stepSeconds(1.5);
    touchDown(crown());
    // Now about 3 s after the first tap, past the end of its two seconds, with the finger still
    // down.
    stepSeconds(1.5);
    EXPECT_TRUE(leavesOn("Tree")) << "the first countdown gave way";
    touchUp(crown());
    stepSeconds(2.1);
    EXPECT_FALSE(leavesOn("Tree"));
}

TEST_F(Trees, ATouchBeginningOnAHangingFruitShedsNoLeavesButItsEndStillCountsDown) {
    loadTrees();
    tapWorld(crown());
    stepSeconds(1);
    // Taken before the touch, because the fruit moves once it falls.
    Vec2 plum = at(fruit("Fruit Plum"));
    touchDown(plum);
    // The one rustle is from the crown tap above; the touch on the plum must add none.
    EXPECT_EQ(playsOf("Sounds/rustle_1"), 1) << "two start hits: not the tree alone";
    touchUp(plum);
    // About 2.1 s after the crown tap but only 1.1 s after the plum was let go. Leaves that waited
    // for a fresh two seconds from the second lift would still be falling here.
    stepSeconds(1.1);
    EXPECT_FALSE(leavesOn("Tree"));
    EXPECT_TRUE(fruit("Fruit Plum")->getComponent<FallingFruitController>()->Fallen())
        << "the tap was the fruit's";
}

TEST_F(Trees, ASwipeFromTheFruitTreePlaysTheFallingLeavesNeverTwiceAtOnce) {
    loadTrees();
    swipeWorld(crown(), crown() + Vec2(2.5f, 0.5f));
    // Starts while the first swipe's sound is still playing, so it must not add a play.
    swipeWorld(crown(), crown() + Vec2(2.5f, -0.5f));
    EXPECT_EQ(playsOf("Sounds/leaves_fall"), 1);
    stepSeconds(1.5);
    swipeWorld(crown(), crown() + Vec2(2.5f, 0.5f));
    EXPECT_EQ(playsOf("Sounds/leaves_fall"), 2) << "again once the sound has ended";
}

TEST_F(Trees, SwipesOverTheRoundTreePlayOnlyWhenSwipeOnMoveIsOff) {
    struct Case {
        const char* fields;
        int plays;
    } cases[] = {{"", 0}, {R"("SwipeOnMove": false)", 1}};
    for (auto& c : cases) {
        loadTrees(c.fields);
        // The recorder is emptied after each load, so the count covers this case's swipe alone.
        recorder().clearPlays();
        // Passes over the tree at x = 4 from 2.8 to 5.2, which swipeWorld splits into six moves of
        // 0.4 units.
        swipeWorld({4 - 1.2f, -0.5f}, {4 + 1.2f, 0});
        EXPECT_EQ(playsOf("Sounds/leaves_fall"), c.plays) << c.fields;
    }
}

TEST_F(Trees, AFallenFruitBouncesWithSoundsThatFadeAtMostEightTimes) {
    loadTrees();
    tapWorld(at(fruit("Fruit Apple")));
    EXPECT_EQ(playsOf("Sounds/fruit_fall"), 1);
    EXPECT_EQ(fruit("Fruit Apple")->transform().parent(), nullptr) << "off the branch";
    stepSeconds(5);
    auto volumes = volumesOf("Sounds/fruit_bounce");
    ASSERT_GE(volumes.size(), 2u) << "it lands and bounces";
    EXPECT_LE(volumes.size(), 8u);
    // The first two bounces are at full volume; from then on bounce i, counted from zero, plays at
    // 1/i, so i = 2 gives 1/2 and the eighth and last, i = 7, gives 1/7.
    const float expected[] = {1, 1, 1 / 2.0f, 1 / 3.0f, 1 / 4.0f, 1 / 5.0f, 1 / 6.0f, 1 / 7.0f};
    for (std::size_t i = 0; i < volumes.size(); ++i)
        EXPECT_FLOAT_EQ(volumes[i], expected[i]) << i;
}

TEST_F(Trees, AFallingFruitKnocksTheOneBelowOffItsBranch) {
    loadTrees();
    tapWorld(at(fruit("Fruit Apple Top")));
    stepSeconds(1.5);
    EXPECT_TRUE(fruit("Fruit Plum")->getComponent<FallingFruitController>()->Fallen());
    // One fall sound for the tapped fruit and one for the plum it hit. The pear below shows that
    // fruit out of the way stays hanging.
    EXPECT_EQ(playsOf("Sounds/fruit_fall"), 2);
    EXPECT_FALSE(fruit("Fruit Pear")->getComponent<FallingFruitController>()->Fallen());
}

TEST_F(Trees, FruitsReturnFiveSecondsAfterTheLastHasFallenAllAtOnceAsTheirNextKind) {
    loadTrees();
    // Sprites and positions are noted while everything still hangs, as the reference for the
    // comparison after regrowth.
    std::vector<std::string> before;
    for (auto* name : kFruits)
        before.push_back(fruit(name)->getComponent<SpriteRenderer>()->sprite.name);
    std::vector<Vec2> hanging;
    for (auto* name : kFruits)
        hanging.push_back(at(fruit(name)));
    for (int i = 0; i < 4; ++i)
        if (!fruit(kFruits[i])->getComponent<FallingFruitController>()->Fallen())
            tapWorld(at(fruit(kFruits[i])));
    // Longer than the five-second wait, so a countdown started by any of the first four would show
    // up here.
    stepSeconds(6);
    EXPECT_FALSE(get<TreeController>("Tree")->revertingFallenFruits()) << "one still hangs";
    tapWorld(at(fruit(kFruits[4])));
    // Together with the 0.6 s below this brackets the five seconds: still fallen at 4.5 s after
    // the last tap, back at 5.1 s.
    stepSeconds(4.5);
    EXPECT_TRUE(fruit(kFruits[0])->getComponent<FallingFruitController>()->Fallen());
    stepSeconds(0.6);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kFruits[i]);
        auto* f = fruit(kFruits[i]);
        EXPECT_FALSE(f->getComponent<FallingFruitController>()->Fallen());
        EXPECT_NEAR(at(f).x, hanging[i].x, 0.02f);
        EXPECT_NEAR(at(f).y, hanging[i].y, 0.02f);
        EXPECT_NE(f->getComponent<SpriteRenderer>()->sprite.name, before[i]) << "its next kind";
        EXPECT_EQ(f->transform().parent(), &object("Tree")->transform());
    }
    // A fruit left loose would have dropped by now, so an unchanged height shows it is held.
    stepSeconds(1);
    EXPECT_NEAR(at(fruit(kFruits[0])).y, hanging[0].y, 0.02f) << "held on the branch again";
    recorder().clearPlays();
    tapWorld(at(fruit(kFruits[0])));
    stepSeconds(3);
    auto volumes = volumesOf("Sounds/fruit_bounce");
    ASSERT_FALSE(volumes.empty());
    EXPECT_FLOAT_EQ(volumes[0], 1) << "bounces start loud again";
}

TEST_F(Trees, TheOwlPeepsOutOnceForTwoQuickTouchesInsteadOfTheTreesRustle) {
    loadTrees();
    Vec2 crownOfRound{4 - 1.0f, -4.5f + 3.0f};
    tapWorld(crownOfRound);
    // Comes while the owl is already out, so it must not start a second hoot.
    tapWorld(crownOfRound);
    auto* owl = get<AnimalInTreeController>("Round/OwlSpot/Owl");
    EXPECT_TRUE(owl->playing());
    EXPECT_EQ(object("Round/OwlSpot/Owl")->getComponent<Animator>()->currentState(), "Main");
    EXPECT_EQ(playsOf("Sounds/owl_hoot"), 1);
    EXPECT_EQ(playsOf("Sounds/rustle_1"), 0);
    EXPECT_TRUE(leavesOn("Round"));
    // With the 0.4 s below, this checks the owl on both sides of three seconds: still out after
    // 2.8 s, gone after 3.2 s.
    stepSeconds(2.8);
    EXPECT_TRUE(owl->playing()) << "at least 3 s";
    stepSeconds(0.4);
    EXPECT_FALSE(owl->playing());
    EXPECT_EQ(object("Round/OwlSpot/Owl")->getComponent<Animator>()->currentState(), "Empty");
}

} // namespace
} // namespace wm::test
