// Contact call-backs: written down during the step, delivered after it to the components of the
// colliders' objects (and their bodies' objects), never from inside Box2D.

#include "physics/physics_scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/contact_ledger.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/step_listener.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

// Keeps a log of the contact call-backs its object receives, so a test can let the whole run
// finish and then check order, counts and values. OnCollisionStay2D is not overridden, so a
// resting contact adds nothing between its collision enter and exit.
struct ContactProbe : Component {
    struct Call {
        std::string what, other;
        // The world's step count when the call-back arrives, so entries delivered together carry
        // the same number.
        std::int64_t step;
        bool insideStep;
        float y; // the probe's object, as the call-back sees it
        Vec2 normal, relativeVelocity;
    };
    std::vector<Call> calls;
    // Off by default. The type is registered without fields, so a test sets this on the built
    // component, after loading and before stepping.
    bool destroyOtherOnEnter = false;

    // Needs a current PhysicsWorld, which it dereferences unchecked. Values are copied out at the
    // moment of the call because the other object may be gone by the time the test looks.
    // Call-backs that have no normal or velocity to give leave both at zero.
    void record(const std::string& what, Collider2D& other, Vec2 normal = {}, Vec2 rel = {}) {
        auto* w = PhysicsWorld::current();
        calls.push_back({what, other.gameObject().name(), w->stepCount(), w->stepping(),
                         transform().position().y, normal, rel});
    }
    void OnTriggerEnter2D(Collider2D& o) override {
        // Written down before the destroy request below, while the other object's name can still
        // be read.
        record("trigger enter", o);
        if (destroyOtherOnEnter) GameObject::destroy(&o.gameObject());
    }
    void OnTriggerStay2D(Collider2D& o) override { record("trigger stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { record("trigger exit", o); }
    void OnCollisionEnter2D(Collision2D& c) override {
        // Only the first contact point's normal is kept; a collision with no points records a zero
        // vector rather than indexing an empty list.
        record("collision enter", *c.collider, c.contacts.empty() ? Vec2{} : c.contacts[0].normal,
               c.relativeVelocity);
    }
    void OnCollisionExit2D(Collision2D& c) override { record("collision exit", *c.collider); }

    int count(const std::string& what) const {
        int n = 0;
        // Each exact match adds 1, so "trigger enter" does not count "trigger exit" or "collision
        // enter".
        for (auto& c : calls)
            n += c.what == what;
        return n;
    }
};

// Makes the type known to the scene loader, so the JSON scenes below can name "ContactProbe".
WM_REGISTER_COMPONENT_NO_FIELDS(ContactProbe)

// Gives its own object a ContactProbe from inside its first trigger call-back.
struct AddsProbeOnEnter : Component {
    // Null until the first enter; later enters leave it alone, so the object gets one probe
    // however often it is touched.
    ContactProbe* added = nullptr;
    void OnTriggerEnter2D(Collider2D&) override {
        if (!added) added = gameObject().addComponent<ContactProbe>();
    }
};

WM_REGISTER_COMPONENT_NO_FIELDS(AddsProbeOnEnter)

class Contacts : public PhysicsFixture {
protected:
    // A ball that falls from `y` through a 1-unit-high trigger band at the origin.
    void fallThroughTrigger(float y) {
        // The raw string is split to splice in the height: 1 becomes "1.000000". The band spans y
        // -0.5 to 0.5 and the ball's radius is 0.1, so they touch while the ball's centre is
        // between about 0.6 and -0.6. A start above 0.6 is needed for the enter to happen during
        // the fall.
        loadScene(sceneWith({
            R"({"name": "Band", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true},
                {"type": "ContactProbe"}]})",
            R"({"name": "Ball", "position": [0, )" + std::to_string(y) + R"(], "components": [
                {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.1}, {"type": "ContactProbe"}]})"}));
    }
};

TEST_F(Contacts, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    fallThroughTrigger(1);
    physicsSteps(60);
    auto& band = *get<ContactProbe>("Band");
    ASSERT_EQ(band.count("trigger enter"), 1);
    ASSERT_EQ(band.count("trigger exit"), 1);
    // The asserts above guarantee one enter and one exit, so the loop replaces both -1 values.
    std::int64_t enter = -1, exit = -1;
    for (auto& c : band.calls) {
        if (c.what == "trigger enter") enter = c.step;
        if (c.what == "trigger exit") exit = c.step;
    }
    // The enter and exit steps themselves have no stay: an enter at step 20 and an exit at step 40
    // leave steps 21 to 39, which is 40 - 20 - 1 = 19 stays.
    EXPECT_EQ(band.count("trigger stay"), int(exit - enter - 1))
        << "a stay on every step in between";
    EXPECT_EQ(get<ContactProbe>("Ball")->count("trigger enter"), 1) << "both sides hear it";
}

TEST_F(Contacts, CallBacksComeAfterTheStepWithTheStepsResultsInPlace) {
    fallThroughTrigger(1);
    physicsSteps(60);
    for (auto& c : get<ContactProbe>("Ball")->calls) {
        EXPECT_FALSE(c.insideStep) << c.what;
        // Touching starts at a centre height of 0.5 + 0.1 = 0.6. A transform still showing the
        // position before the step would be at or above that.
        if (c.what == "trigger enter")
            EXPECT_LT(c.y, 0.5f + 0.1f) << "the transform shows the step that touched";
    }
}

TEST_F(Contacts, CollisionReportsTheOtherColliderTheNormalAndHowHardTheyMet) {
    loadScene(sceneWith({
        R"({"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]},
            {"type": "ContactProbe"}]})",
        R"({"name": "Ball", "position": [0, 1], "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactProbe"}]})"}));
    physicsSteps(60);
    auto& ball = *get<ContactProbe>("Ball");
    ASSERT_EQ(ball.count("collision enter"), 1);
    // The enter is the first entry, since the probe logs no collision stays and an exit can only
    // follow an enter.
    auto& hit = ball.calls.front();
    EXPECT_EQ(hit.other, "Ground");
    EXPECT_LT(hit.normal.y, -0.9f) << "from the ball towards the ground";
    // The velocity is the other side's minus the ball's own, so a falling ball gives a positive y.
    // The ball drops 1.25 units, from its underside at 0.75 to the ground's top at -0.5; under a
    // gravity of 9.81 that is about 4.95 units per second, well over the bound.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "the ground comes up at the falling ball";
    auto& ground = *get<ContactProbe>("Ground");
    ASSERT_EQ(ground.count("collision enter"), 1);
    EXPECT_GT(ground.calls.front().normal.y, 0.9f) << "each side sees its own normal";
}

// The body and the probe sit on Cart while the collider sits on Wheel, so the probe is reached
// only through the collider's body.
TEST_F(Contacts, ABodysObjectHearsTheContactsOfItsChildColliders) {
    loadScene(sceneWith(
        {R"({"name": "Band", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true}]})",
         R"({"name": "Cart", "position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "ContactProbe"}],
            "children": [{"name": "Wheel", "components": [{"type": "CircleCollider2D", "radius": 0.2}]}]})"}));
    physicsSteps(60);
    auto& cart = *get<ContactProbe>("Cart");
    EXPECT_EQ(cart.count("trigger enter"), 1);
    EXPECT_EQ(cart.count("trigger exit"), 1);
}

TEST_F(Contacts, DisablingAColliderInsideATriggerGivesTheOtherSideAnExit) {
    // Without gravity the ball stays at the centre of the band, so an exit can come only from
    // switching it off, not from movement.
    loadScene(sceneWith({
        R"({"name": "Band", "components": [{"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true},
            {"type": "ContactProbe"}]})",
        R"({"name": "Ball", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.1}]})"}));
    physicsSteps(3);
    auto& band = *get<ContactProbe>("Band");
    EXPECT_EQ(band.count("trigger enter"), 1);
    object("Ball")->setActive(false);
    // One step is run because the exit is delivered with a step, not from inside setActive.
    physicsSteps(1);
    EXPECT_EQ(band.count("trigger exit"), 1);
    int stays = band.count("trigger stay");
    physicsSteps(3);
    EXPECT_EQ(band.count("trigger stay"), stays) << "no stays after the exit";
}

TEST_F(Contacts, AHitTestOnlyColliderIsFoundByTouchesButNeverTouchesAnything) {
    loadScene(sceneWith({
        R"({"name": "Area", "components": [{"type": "BoxCollider2D", "size": [4, 1], "hitTestOnly": true},
            {"type": "ContactProbe"}]})",
        R"({"name": "Ball", "position": [0, 1], "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.1}, {"type": "ContactProbe"}]})"}));
    physicsSteps(60);
    EXPECT_TRUE(get<ContactProbe>("Area")->calls.empty());
    EXPECT_TRUE(get<ContactProbe>("Ball")->calls.empty());
    // The ball started at 1, so a height below -2 shows the area did not hold it up.
    EXPECT_LT(get<Rigidbody2D>("Ball")->position().y, -2) << "fell straight through";
    // The point lies inside the area, which reaches x = 2, and away from the ball's path at x = 0,
    // so the area is the one hit.
    EXPECT_EQ(Physics2D::overlapPointAll({1, 0}).size(), 1u);
}

// Neither Ground nor Wheel has a listener here, so the normal and velocity must be gathered for
// the sake of the body's object alone.
TEST_F(Contacts, ABodysObjectAloneHearsACollisionOfItsChildColliderInFull) {
    loadScene(sceneWith(
        {R"({"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]})",
         R"({"name": "Cart", "position": [0, 1], "components": [{"type": "Rigidbody2D"}, {"type": "ContactProbe"}],
            "children": [{"name": "Wheel", "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]})"}));
    physicsSteps(60);
    auto& cart = *get<ContactProbe>("Cart");
    ASSERT_EQ(cart.count("collision enter"), 1);
    auto& hit = cart.calls.front();
    EXPECT_EQ(hit.other, "Ground");
    EXPECT_LT(hit.normal.y, -0.9f) << "from the wheel towards the ground";
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);
}

TEST_F(Contacts, AListenerAddedWhileAPairTouchesHearsItsNextStays) {
    loadScene(sceneWith(
        {R"({"name": "Band", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true}]})",
         R"({"name": "Ball", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.1}]})"}));
    // The pair starts touching with no listener on either side; its enter is already past when the
    // probe is added.
    physicsSteps(3);
    auto* probe = object("Band")->addComponent<ContactProbe>();
    physicsSteps(5);
    // One stay for each of the five steps, the first one after the probe was added included.
    EXPECT_EQ(probe->count("trigger stay"), 5);
    EXPECT_EQ(probe->count("trigger enter"), 0);
}

TEST_F(Contacts, AComponentAddedInACallBackHearsFromTheNextEventOn) {
    loadScene(sceneWith({
        R"({"name": "Band", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true},
            {"type": "AddsProbeOnEnter"}]})",
        R"({"name": "Ball", "position": [0, 1], "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.1}]})"}));
    physicsSteps(60);
    auto* probe = get<AddsProbeOnEnter>("Band")->added;
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count("trigger enter"), 0) << "not the call under way";
    EXPECT_GT(probe->count("trigger stay"), 0);
    EXPECT_EQ(probe->count("trigger exit"), 1);
}

// Turns a collider off right after a given step, before that step's contacts are delivered.
struct DisableAfterStep : StepListener {
    Collider2D* collider = nullptr;
    std::int64_t atStep = 0;
    void afterPhysicsStep(float) override {
        // Compares for equality, so the collider is switched off at one step count only. Both
        // fields must be set before the listener is added.
        if (PhysicsWorld::current()->stepCount() == atStep) collider->setEnabled(false);
    }
};

TEST_F(Contacts, AStayWrittenDownBeforeItsPairEndsIsStillDeliveredBeforeTheExit) {
    loadScene(sceneWith({
        R"({"name": "Band", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true},
            {"type": "ContactProbe"}]})",
        R"({"name": "Ball", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.1}]})"}));
    physicsSteps(3);
    DisableAfterStep off;
    off.collider = get<Collider2D>("Ball");
    off.atStep = physics().stepCount();
    // The world is given the address of a local, so the listener has to be removed before this
    // test returns. The removal comes ahead of the asserts below, which leave the function when
    // they fail.
    physics().addStepListener(&off);
    physicsSteps(2);
    physics().removeStepListener(&off);
    auto& band = get<ContactProbe>("Band")->calls;
    // An enter, a stay and an exit at the least; this also keeps last - 1 from wrapping below
    // zero.
    ASSERT_GE(band.size(), 3u);
    auto last = band.size() - 1;
    EXPECT_EQ(band[last].what, "trigger exit");
    EXPECT_EQ(band[last - 1].what, "trigger stay");
    // Equal step numbers show that the stay was not dropped when its pair ended and that the exit
    // did not wait for another step.
    EXPECT_EQ(band[last - 1].step, band[last].step) << "delivered together, stay first";
    EXPECT_EQ(get<ContactProbe>("Band")->count("trigger exit"), 1);
    // The ledger must forget the ended pair, or it would go on counting as touching.
    EXPECT_EQ(physics().contacts().touchingPairs(), 0u);
}

TEST_F(Contacts, DestroyingTheOtherObjectInACallBackIsSafe) {
    fallThroughTrigger(1);
    // The ball is destroyed while its own enter is being delivered, and the remaining steps run
    // without it.
    get<ContactProbe>("Band")->destroyOtherOnEnter = true;
    physicsSteps(60);
    EXPECT_EQ(object("Ball"), nullptr);
    EXPECT_EQ(get<ContactProbe>("Band")->count("trigger enter"), 1);
}

} // namespace
} // namespace wm::test
