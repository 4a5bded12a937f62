// The crate and its small vegetables: one jumps out per touch, it floats behind the crate until
// then, a tap hops it or sends it in an arc into an animal's mouth, a throw onto an animal feeds
// it, and water washes the throw away.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "characters/dance/dancers.h"
#include "characters/vegetables/box_controller_with_vegetables.h"
#include "characters/vegetables/vegetable_controller.h"
#include "core/input/swipe_controller.h"
#include "core/input/taggable.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/softbody/jelly_sprite.h"
#include "world/dispatchers/objects_dispatcher.h"

namespace wm::test {
namespace {

// Exercises a crate that releases small vegetables and a cow that eats them, through touches,
// drags and directly placed bodies. SetUp loads both and clears the recorded sounds; released()
// touches the crate and returns the newest vegetable, and lyingAt() puts such a one at rest on the
// ground, where most of the eating tests begin. Vegetables are found as children of the crate, so
// a vegetable that is no longer among them counts as eaten. Tests whose vegetable may be destroyed
// hold it through a Ref and ask whether it is alive.
class Vegetables : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters(
            {R"({"name": "Cow", "template": "Cow", "position": [-3, -3], "scale": 0.7})",
             R"({"name": "VegetableCrate", "template": "VegetableCrate", "position": [3.75, -1.2]})"});
        settle(1);
        recorder().clearPlays();
    }
    Vec2 crate() { return pixelOf("VegetableCrate"); }
    void touchCrate() {
        input().touchDown(0, crate());
        // The finger stays down for one frame, so press and release are seen in separate frames.
        step();
        input().touchUp(0, crate());
        step();
    }
    std::vector<GameObject*> vegetables() {
        std::vector<GameObject*> out;
        for (auto& c : object("VegetableCrate")->children())
            if (!c->isDestroyed() && c->getComponent<VegetableController>()) out.push_back(c.get());
        return out;
    }
    GameObject* released() {
        touchCrate();
        stepSeconds(0.5);
        auto all = vegetables();
        // The last child is taken as the newest. The half second before it is enough for the
        // vegetable to have jumped out and become draggable.
        return all.empty() ? nullptr : all.back();
    }
    // A released vegetable lying on the ground at x.
    GameObject* lyingAt(float x) {
        auto* v = released();
        if (!v) return nullptr;
        v->getComponent<Rigidbody2D>()->setPosition({x, -3.6f});
        // Moving the body does not stop it, so the speed left from its jump is cleared as well.
        v->getComponent<Rigidbody2D>()->setVelocity({0, 0});
        settle(1);
        return v;
    }
    // Compares addresses only and never follows v, so it can be asked about a vegetable that has
    // already been destroyed.
    bool eaten(const GameObject* v) {
        for (auto* live : vegetables())
            if (live == v) return false;
        return true;
    }
    ParticleSystem& crumbs() {
        return *object("Cow/Crumbs/Particle System")->getComponent<ParticleSystem>();
    }
};

TEST_F(Vegetables, ATouchOnTheCrateReleasesOneVegetableEvery300Ms) {
    touchCrate();
    // The second touch comes well within 300 ms of the first and must release nothing; the one
    // after the 0.3 s wait must.
    touchCrate();
    stepSeconds(0.1);
    EXPECT_EQ(vegetables().size(), 1u);
    stepSeconds(0.3);
    touchCrate();
    stepSeconds(0.1);
    EXPECT_EQ(vegetables().size(), 2u);
    EXPECT_EQ(playsOf("Sounds/pop_2"), 2);
}

TEST_F(Vegetables, ItFloatsBehindTheCrateThenJumpsOutInFront) {
    touchCrate();
    auto all = vegetables();
    ASSERT_EQ(all.size(), 1u);
    auto* v = all[0];
    auto& body = *v->getComponent<Rigidbody2D>();
    auto& swipe = *v->getComponent<SwipeController>();
    EXPECT_EQ(body.gravityScale(), 0) << "floating";
    EXPECT_FALSE(swipe.enabled()) << "not draggable inside the crate";
    EXPECT_EQ(v->getComponent<SpriteRenderer>()->sortingOrder, -1);
    stepSeconds(0.12);
    EXPECT_EQ(body.gravityScale(), 1);
    EXPECT_GT(body.velocity().y, 3) << "thrown up out of the crate";
    // A sideways speed no greater than the upward one means an angle of at most 45 degrees from
    // the vertical.
    EXPECT_LE(std::fabs(body.velocity().x), body.velocity().y) << "at most 45 degrees aside";
    // At about 0.37 s it has left the crate: it can be dragged, and it is drawn at order 60
    // instead of behind at -1.
    stepSeconds(0.25);
    EXPECT_TRUE(swipe.enabled());
    EXPECT_EQ(v->getComponent<SpriteRenderer>()->sortingOrder, 60);
}

TEST_F(Vegetables, ATapLeapsItInAnArcIntoAnAnimalThatEatsItWithCrumbsOfItsColour) {
    auto* v = lyingAt(1);
    ASSERT_NE(v, nullptr);
    // The colour is copied now because the vegetable will be gone when the crumbs are compared.
    Color colour = v->getComponent<VegetableController>()->CrumbsColor;
    Ref<GameObject> kept(v);
    // The draw is forced before the tap that uses it. Here 20 to 100 gives the leap; the hop test
    // below uses 0 to 20, one part in five.
    forceNextDraw(20, 100);
    tapAt(pixelOf(v->transform().position().xy()));
    float highest = -10;
    for (int frame = 0; frame < 40 && kept.alive(); ++frame) {
        step();
        // The vegetable may be eaten during the step, so it is checked again before its position
        // is read.
        if (kept.alive()) highest = std::max(highest, kept->transform().position().y);
    }
    // The vegetable starts near -3.6 and the cow stands at -3, so a straight flight between those
    // heights would stay below -2.5.
    EXPECT_GT(highest, -2.5f) << "an arc above the line";
    stepSeconds(1);
    EXPECT_FALSE(kept.alive()) << "eaten";
    EXPECT_EQ(playsOf("Sounds/eating_1"), 1);
    EXPECT_EQ(crumbs().startColor, colour);
}

TEST_F(Vegetables, OneTapInFiveHopsItInstead) {
    auto* v = lyingAt(1);
    ASSERT_NE(v, nullptr);
    forceNextDraw(0, 20);
    tapAt(pixelOf(v->transform().position().xy()));
    stepSeconds(0.1);
    EXPECT_GT(v->getComponent<Rigidbody2D>()->velocity().y, 2) << "a hop";
    stepSeconds(2);
    // Two seconds are more than a leap takes, so a vegetable that is still there was not on its
    // way to the cow.
    EXPECT_FALSE(eaten(v));
    EXPECT_EQ(playsOf("Sounds/eating_1"), 0);
}

TEST_F(Vegetables, AVegetableThrownOntoAnAnimalIsEaten) {
    auto* v = lyingAt(1);
    ASSERT_NE(v, nullptr);
    Ref<GameObject> kept(v);
    Vec2 from = pixelOf(v->transform().position().xy());
    Vec2 onto = pixelOf(object("Cow/talkArea")->transform().position().xy());
    std::vector<Vec2> path;
    for (int i = 1; i <= 10; ++i)
        path.push_back(from + (onto - from) * (float(i) / 10));
    drag(from, path);
    stepSeconds(1);
    EXPECT_FALSE(kept.alive());
    EXPECT_EQ(playsOf("Sounds/eating_1"), 1);
}

TEST_F(Vegetables, AfterWaterAThrownVegetableIsNoLongerEatenOnContact) {
    auto* v = lyingAt(1);
    ASSERT_NE(v, nullptr);
    auto& vegetable = *v->getComponent<VegetableController>();
    Vec2 from = pixelOf(v->transform().position().xy());
    // Dragged to the right, away from the cow, so it counts as thrown without meeting an animal.
    drag(from, {from + Vec2{40, 0}, from + Vec2{80, 0}, from + Vec2{120, 0}});
    stepSeconds(0.4);
    // Without this check, the false after the water could just mean that it had never been thrown.
    ASSERT_TRUE(vegetable.thrown());
    auto water = GameObject::create("PondWater");
    // The water is placed on the vegetable, so the two overlap without the vegetable having to
    // move.
    water->transform().setPosition(v->transform().position());
    auto* box = water->addComponent<BoxCollider2D>();
    box->setSize({2, 2});
    box->setTrigger(true);
    step(3);
    EXPECT_FALSE(vegetable.thrown());
    // Now resting against the cow's mouth: the cow becomes its eater but does not eat it.
    Vec2 cow = object("Cow")->transform().position().xy();
    v->getComponent<Rigidbody2D>()->setPosition(cow + Vec2{0.6f, 0});
    step(5);
    EXPECT_FALSE(eaten(v));
    // Contact still makes the cow the eater; what the water took away is the eating that follows
    // from a throw.
    EXPECT_EQ(vegetable.eater(), object("Cow"));
}

TEST_F(Vegetables, TheReferencePointsOfSoftBodiesAreNeverEaters) {
    auto point = GameObject::create("Cow Ref Point 99");
    // The point carries the canDance tag, so its tag alone would let it in.
    point->addComponent<Taggable>()->Tags = {"canDance"};
    point->getComponent<Taggable>()->setEnabled(true);
    step();
    for (auto* dancer : Dancers::active())
        EXPECT_EQ(dancer->name().find("Point"), std::string::npos);
    auto dancers = Dancers::active();
    // The exact count also rules out the points of the cow's own soft body.
    ASSERT_EQ(dancers.size(), 1u);
    EXPECT_EQ(dancers[0], object("Cow"));
}

TEST_F(Vegetables, ALeapThatMissesItsEaterEndsAndTheVegetableDrops) {
    Ref<GameObject> v(lyingAt(6)); // 9 units from the cow
    ASSERT_TRUE(v.alive());
    forceNextDraw(20, 100);
    tapAt(pixelOf(v->transform().position().xy()));
    // Asks for life first, as the controller cannot be reached once the vegetable is destroyed.
    auto leaping = [&] { return v.alive() && v->getComponent<VegetableController>()->leaping(); };
    step(56); // about 0.95 s into the leap, half a unit short of the mouth
    ASSERT_TRUE(leaping());
    // A slow frame (the longest the clock allows) carries it past the mouth: without an end
    // it would fly on for ever.
    step(1, 0.1);
    EXPECT_TRUE(v.alive()) << "missed";
    // Only 0.3 s are allowed for giving up; the fall to the ground gets its own 2 s below.
    stepSeconds(0.3);
    EXPECT_FALSE(leaping()) << "it gives up soon after the arc has landed";
    ASSERT_TRUE(v.alive());
    stepSeconds(2);
    EXPECT_LT(v->transform().position().y, -3) << "it falls to the ground";
    EXPECT_GT(v->transform().position().x, -9) << "not flown off the screen";
}

TEST_F(Vegetables, HoweverOftenTheCrateIsTouchedAtMostSixVegetablesLive) {
    auto& dispatcher = *object("VegetableCrate")->getComponent<ObjectsDispatcher>();
    for (int i = 0; i < 14; ++i) {
        touchCrate();
        // Waiting 0.35 s outlasts the crate's 300 ms pause, so each of the 14 touches releases a
        // vegetable. The limit therefore has to be kept by removing older ones, not by refusing
        // new ones.
        stepSeconds(0.35);
        EXPECT_LE(dispatcher.InstantiatedCount(), dispatcher.MaxObjectsCount);
    }
    EXPECT_EQ(dispatcher.instantiatedNo, 14);
}

} // namespace
} // namespace wm::test
