// Which frame and contact call-backs a class overrides, as the frame loop and the contact ledger
// read it to pass over the empty ones: a wrong answer skips a call-back the class has.

#include "harness/scene_fixture.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

// The probes from here to HitsAndLeaves differ in how a call-back's name is declared, and the
// table below pairs each with the bits its class must yield. This one declares nothing, so its
// answer is 0.
struct KeepsAll : Component {};
struct PublicUpdate : Component {
    void Update() override {}
};
// Code outside the class may not name this override, yet it has to count like a public one.
struct PrivateFixedUpdate : Component {
private:
    void FixedUpdate() override {}
};
struct ProtectedStay : Component {
protected:
    void OnTriggerStay2D(Collider2D&) override {}
};
struct InheritsProtectedStay : ProtectedStay {};
// The frame loop would still reach Component's empty LateUpdate here. The expected bit errs on the
// side of calling, which costs an empty call where the opposite error would lose a real one.
struct HidesLateUpdate : Component {
    int LateUpdate = 0; // not a call-back, but the name no longer leads to Component's
};
// Using-declarations bring the names into this class but still mean Component's own functions, so
// neither may count as an override.
struct NamesTheBaseOnes : Component {
    using Component::OnCollisionEnter2D;
    using Component::Update;
};
struct OtherBase {
    void Update() {}
};
// Update is found in both bases, so the name alone is ambiguous. OtherBase's version overrides
// nothing, but the doubtful case still counts as overriding.
struct TwoBases : Component, OtherBase {};
struct HitsAndLeaves : Component {
    void OnCollisionEnter2D(Collision2D&) override {}
    void OnTriggerExit2D(Collider2D&) override {}
};

TEST(ComponentHooks, CountAClassAsOverridingUnlessItKeepsComponentsOwnEmptyCallBack) {
    struct Case {
        const char* what;
        std::uint16_t hooks, expected;
    };
    const Case cases[] = {
        {"keeps all", ComponentHooks::of<KeepsAll>(), 0},
        {"public override", ComponentHooks::of<PublicUpdate>(), kHookUpdate},
        {"private override", ComponentHooks::of<PrivateFixedUpdate>(), kHookFixedUpdate},
        {"protected override", ComponentHooks::of<ProtectedStay>(), kHookTriggerStay},
        {"override in a base", ComponentHooks::of<InheritsProtectedStay>(), kHookTriggerStay},
        {"hidden by another member", ComponentHooks::of<HidesLateUpdate>(), kHookLateUpdate},
        {"using-declarations", ComponentHooks::of<NamesTheBaseOnes>(), 0},
        {"ambiguous name", ComponentHooks::of<TwoBases>(), kHookUpdate},
        {"two contact call-backs", ComponentHooks::of<HitsAndLeaves>(),
         std::uint16_t(kHookCollisionEnter | kHookTriggerExit)},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.hooks, c.expected) << c.what;
}

// Counts its frame calls from private overrides.
struct PrivateCounter : Component {
    // One counter for each frame phase, so a single skipped call-back shows up as a count that
    // lags behind the others.
    int fixed = 0, updates = 0, late = 0;

private:
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
};

// Registration lets the test below create this type from its name alone.
WM_REGISTER_COMPONENT_NO_FIELDS(PrivateCounter)

class ComponentHooksInFrames : public SceneFixture {};

TEST_F(ComponentHooksInFrames, EveryWayOfMakingAComponentKeepsItsOverridesCalled) {
    auto added = GameObject::create("Added");
    auto* byType = added->addComponent<PrivateCounter>();
    auto loaded = GameObject::create("Loaded");
    auto named = ComponentRegistry::instance().create("PrivateCounter");
    ASSERT_NE(named, nullptr);
    auto* byName = static_cast<PrivateCounter*>(named.get());
    loaded->attachComponent(named);
    // Made without its type at hand: counted as overriding everything.
    auto attached = GameObject::create("Attached");
    // Plain make_shared goes through neither addComponent nor the registry, so nothing has
    // narrowed the hooks to the ones this class overrides.
    auto made = std::make_shared<PrivateCounter>();
    EXPECT_EQ(made->hooks(), kAllHooks);
    for (auto* c : {byType, byName})
        EXPECT_EQ(c->hooks(), kHookFixedUpdate | kHookUpdate | kHookLateUpdate);
    attached->attachComponent(made);
    // An object whose components override nothing answers no even when asked about all hooks at
    // once.
    auto passive = GameObject::create("Passive");
    passive->addComponent<KeepsAll>();
    EXPECT_FALSE(passive->mayHear(kAllHooks));

    // Frames of 0.02 s owe exactly one fixed step each, so all three counters must reach 3 however
    // the component was made.
    step(3, 0.02);
    for (auto* c : {byType, byName, made.get()}) {
        EXPECT_EQ(c->fixed, 3) << c->gameObject().name();
        EXPECT_EQ(c->updates, 3) << c->gameObject().name();
        EXPECT_EQ(c->late, 3) << c->gameObject().name();
    }
    // The object's answer follows its component's overrides: PrivateCounter has Update but no
    // trigger call-back.
    EXPECT_TRUE(added->mayHear(kHookUpdate));
    EXPECT_FALSE(added->mayHear(kHookTriggerStay));
}

} // namespace
} // namespace wm::test
