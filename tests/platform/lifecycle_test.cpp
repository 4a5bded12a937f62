// The order of the lifecycle calls, recorded by probes: the game's timing depends on it.

#include "harness/scene_fixture.h"

#include <cmath>

namespace wm::test {
namespace {

using Lines = std::vector<std::string>;

// Destroys its target during the Update of the frame it is told to.
struct DestroyInUpdate : Component {
    GameObject* target = nullptr;
    // Counted down before the test, so 1 destroys in the first Update and 2 in the second. Later
    // updates go below zero and do not destroy again; a start at 0 would never fire.
    int framesLeft = 1;

protected:
    void Update() override {
        if (--framesLeft == 0) GameObject::destroy(target);
    }
};

// Counts fixed steps, which lets the tests below measure how many a given frame time owes.
struct FixedCounter : Component {
    int fixedUpdates = 0;

protected:
    void FixedUpdate() override { ++fixedUpdates; }
};

class Lifecycle : public SceneFixture {
protected:
    Lines transitions() { return LifecycleProbe::transitions(); }
    // Returns a copy, so clearing has to go to the probe's own journal, as clearJournal does.
    Lines journal() { return LifecycleProbe::journal(); }
    void clearJournal() { LifecycleProbe::journal().clear(); }
};

TEST_F(Lifecycle, ANewComponentAwakesAndEnablesAtOnceAndStartsBeforeItsFirstFrameCalls) {
    auto a = GameObject::create("A");
    // Passing true makes the probe record its frame calls as well; probes attached without it
    // leave only their lifecycle changes in the journal.
    LifecycleProbe::attach(*a, "A", true);
    EXPECT_EQ(journal(), (Lines{"A.Awake", "A.OnEnable"}));

    // Two separate frames show that Start comes once, ahead of the first FixedUpdate, and is not
    // repeated in the second frame.
    step(1, 0.02);
    step(1, 0.02);
    EXPECT_EQ(journal(), (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, EachPhaseVisitsEveryComponentInCreationOrderBeforeTheNextPhase) {
    auto a = GameObject::create("A");
    auto b = GameObject::create("B");
    LifecycleProbe::attach(*a, "A", true);
    LifecycleProbe::attach(*b, "B", true);
    clearJournal();

    step(1, 0.02);
    // The order is phase by phase, not object by object: B has started before A gets its first
    // FixedUpdate, so a component may rely on every Start being done by then.
    EXPECT_EQ(journal(), (Lines{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, AnInactiveObjectWaitsForActivationBeforeItsFirstCall) {
    auto parent = GameObject::create("P");
    parent->setActive(false);
    LifecycleProbe::attach(*parent, "P");
    // The child's own flag is on; it is held back only by its inactive parent.
    auto child = GameObject::create("C", parent.get());
    LifecycleProbe::attach(*child, "C");
    step(3);
    EXPECT_EQ(transitions(), Lines{}) << "Awake waits for the object to become active";

    parent->setActive(true);
    // Activation works top-down and finishes each object before the next: the parent is awake and
    // enabled before its child wakes. Both happen inside setActive, while Start waits for the next
    // frame.
    EXPECT_EQ(transitions(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    step();
    EXPECT_EQ(transitions(),
              (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItThenItsActiveChildrenAndReactivationSkipsAwake) {
    auto parent = GameObject::create("P");
    LifecycleProbe::attach(*parent, "P");
    auto child = GameObject::create("C", parent.get());
    LifecycleProbe::attach(*child, "C");
    auto sleeper = GameObject::create("S", parent.get());
    // Switched off by its own flag before the probe is attached, so the parent's changes must not
    // reach it and its Awake is still owed.
    sleeper->setActive(false);
    LifecycleProbe::attach(*sleeper, "S");
    step();
    clearJournal();

    parent->setActive(false);
    EXPECT_EQ(transitions(), (Lines{"P.OnDisable", "C.OnDisable"}));
    // The two flags differ here: the child is inactive because of its parent, but its own flag
    // stays on, which is why it comes back when the parent does.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    clearJournal();

    parent->setActive(true);
    EXPECT_EQ(transitions(), (Lines{"P.OnEnable", "C.OnEnable"}))
        << "no second Awake, and the inactive child stays untouched";
    clearJournal();

    sleeper->setActive(true);
    step();
    // The sleeper never woke earlier, so its first activation brings the full sequence, even
    // though the parent has been off and on in the meantime.
    EXPECT_EQ(transitions(), (Lines{"S.Awake", "S.OnEnable", "S.Start"}));
}

TEST_F(Lifecycle, ComponentsWaitingToStartAndTheirPhasesSurviveOthersBeingDestroyed) {
    auto gone = GameObject::create("Gone");
    LifecycleProbe::attach(*gone, "Gone", true);
    // Created between the other two but kept inactive, so it enters the running phases late and
    // has to be placed ahead of R, which is already running.
    auto waiting = GameObject::create("W");
    waiting->setActive(false);
    LifecycleProbe::attach(*waiting, "W", true);
    auto running = GameObject::create("R");
    LifecycleProbe::attach(*running, "R", true);
    // Only Gone and R run in this frame; W has yet to wake.
    step(1, 0.02);
    GameObject::destroy(gone.get()); // the frame's end closes the gap it leaves
    step(1, 0.02);
    // The journal is cleared before the activation, not after it, because W's Awake and OnEnable
    // are recorded inside setActive.
    clearJournal();
    waiting->setActive(true);
    step(1, 0.02);
    // Creation order: W's components are older than R's.
    EXPECT_EQ(journal(),
              (Lines{"W.Awake", "W.OnEnable", "W.Start", "W.FixedUpdate", "R.FixedUpdate",
                     "W.Update", "R.Update", "W.LateUpdate", "R.LateUpdate"}));
}

TEST_F(Lifecycle, AnInactiveObjectGetsNoFrameCalls) {
    auto a = GameObject::create("A");
    LifecycleProbe::attach(*a, "A", true);
    step();
    a->setActive(false);
    clearJournal();
    step(3, 0.02);
    EXPECT_EQ(journal(), Lines{});
    a->setActive(true);
    step(1, 0.02);
    // Start ran before the pause, so coming back brings OnEnable and the frame calls, without a
    // second Awake or Start.
    EXPECT_EQ(journal(), (Lines{"A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ADisabledComponentAwakesButWaitsForEnablingToStartAndUpdate) {
    auto a = GameObject::create("A");
    // Built by hand so it can be disabled before it is attached. addComponent would wake and
    // enable it at once, and OnEnable would already be in the journal.
    auto probe = std::make_shared<LifecycleProbe>();
    probe->Label = "A";
    probe->setEnabled(false);
    LifecycleProbe* p = probe.get();
    a->attachComponent(probe);
    step(2, 0.02);
    // Awake depends on the object being active, while OnEnable, Start and the frame calls also
    // need the component itself to be enabled.
    EXPECT_EQ(journal(), (Lines{"A.Awake"}));

    p->setEnabled(true);
    step(1, 0.02);
    EXPECT_EQ(journal(), (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                "A.LateUpdate"}));
    clearJournal();

    p->setEnabled(false);
    // Repeated on purpose: setting the same state again must not bring a second OnDisable.
    p->setEnabled(false);
    step(2, 0.02);
    EXPECT_EQ(journal(), (Lines{"A.OnDisable"})) << "one OnDisable, then no frame calls";
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    auto parent = GameObject::create("P");
    LifecycleProbe::attach(*parent, "P", true);
    auto child = GameObject::create("C", parent.get());
    LifecycleProbe::attach(*child, "C");
    auto grandchild = GameObject::create("G", child.get());
    LifecycleProbe::attach(*grandchild, "G");
    auto killer = GameObject::create("Killer")->addComponent<DestroyInUpdate>();
    killer->target = parent.get();
    // The first step below brings this down to 1 and the second to 0, so the destruction falls
    // into the frame whose journal is checked.
    killer->framesLeft = 2;
    step();
    clearJournal();

    step(1, 0.02);
    // Only P records its frame calls. Each object finishes OnDisable and OnDestroy before its
    // parent begins, so a parent's OnDestroy runs after its children have already had theirs.
    EXPECT_EQ(journal(),
              (Lines{"P.FixedUpdate", "P.Update", "P.LateUpdate", "G.OnDisable", "G.OnDestroy",
                     "C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}))
        << "the frame that destroys still runs LateUpdate; destruction goes bottom-up";
    // The shared pointers held here keep the objects readable after destruction. The scene no
    // longer finds P by its path, so a holder of such a pointer has to ask isDestroyed.
    EXPECT_TRUE(parent->isDestroyed());
    EXPECT_TRUE(grandchild->isDestroyed());
    EXPECT_EQ(object("P"), nullptr);
    clearJournal();
    step(2, 0.02);
    EXPECT_EQ(journal(), Lines{});
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObjectAndSiblings) {
    auto a = GameObject::create("A");
    // A component pointer instead of an object pointer selects the narrower destroy, which takes
    // away this one probe alone.
    auto* doomed = LifecycleProbe::attach(*a, "Doomed");
    LifecycleProbe::attach(*a, "Kept");
    step();
    clearJournal();
    GameObject::destroy(doomed);
    step();
    EXPECT_EQ(transitions(), (Lines{"Doomed.OnDisable", "Doomed.OnDestroy"}));
    EXPECT_FALSE(a->isDestroyed());
    // The size is asserted first, so the label below is known to belong to the only component
    // left.
    ASSERT_EQ(a->components().size(), 1u);
    EXPECT_EQ(a->getComponent<LifecycleProbe>()->Label, "Kept");
}

TEST_F(Lifecycle, AnObjectDestroyedBeforeItWasEverActiveGetsNoCalls) {
    auto a = GameObject::create("A");
    a->setActive(false);
    LifecycleProbe::attach(*a, "A");
    GameObject::destroy(a.get());
    step();
    EXPECT_TRUE(a->isDestroyed());
    // Being attached is not enough to be told of the end: the probe never woke, so it has nothing
    // to undo.
    EXPECT_EQ(journal(), Lines{}) << "OnDisable and OnDestroy only follow OnEnable and Awake";
}

namespace {
// A later copy of a kept service removes itself as it wakes.
struct SelfRemover : LifecycleProbe {
    // The base records the Awake first. The destroy only takes effect at the frame's end, so the
    // object is still whole when this returns.
    void Awake() override {
        LifecycleProbe::Awake();
        GameObject::destroy(&gameObject());
    }
};
} // namespace

TEST_F(Lifecycle, AnObjectDestroyedInAwakeNeverStarts) {
    auto a = GameObject::create("A");
    auto* probe = a->addComponent<SelfRemover>();
    probe->Label = "A";
    // addComponent has already run Awake by the time Label is set, so the lines recorded up to
    // here do not carry "A". Clearing leaves only what the frames add.
    LifecycleProbe::journal().clear();
    step(2);
    // OnDisable is there because the component was still enabled after its Awake. Start is
    // missing, although the destruction waited for the end of the first frame.
    EXPECT_EQ(journal(), (Lines{"A.OnDisable", "A.OnDestroy"}));
}

struct DelayCase {
    double delay;
    // A delay of 0.3 s is passed between frame 5, which starts at 0.25 s, and frame 6, which
    // starts at 0.3125 s, so 6 is expected. A delay of exactly 0.25 s is reached by frame 5
    // itself.
    int destroyedInFrame; // frames of 1/16 s: frame k starts at (k - 1) / 16 s
};

// Inherits the journal helpers and adds the parameter, so each delay runs as a test of its own
// with a fresh fixture.
class DelayedDestroy : public Lifecycle, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroy, HappensAtTheEndOfTheFirstFrameThatReachesTheDelay) {
    auto a = GameObject::create("A");
    LifecycleProbe::attach(*a, "A");
    GameObject::destroy(a.get(), float(GetParam().delay));
    // Steps through all the frames before the expected one and checks after each that the object
    // still lives. With an expected frame of 1 the loop does not run.
    for (int frame = 1; frame < GetParam().destroyedInFrame; ++frame) {
        step(1, 1.0 / 16);
        ASSERT_FALSE(a->isDestroyed()) << "destroyed too early, in frame " << frame;
    }
    step(1, 1.0 / 16);
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_EQ(transitions().back(), "A.OnDestroy");
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroy,
                         ::testing::Values(DelayCase{0.0, 1}, DelayCase{0.25, 5}, DelayCase{0.3, 6},
                                           DelayCase{0.5, 9}));

TEST_F(Lifecycle, AnObjectKeptAcrossLoadsSurvivesTheSceneChangeWithoutCalls) {
    // The label comes with the scene data, and the F.Awake line below shows that it is set before
    // Awake runs.
    loadScene(R"({"objects": [
        {"name": "Keeper", "components": [{"type": "LifecycleProbe", "Label": "K"}],
         "children": [{"name": "Inner"}]},
        {"name": "Plain", "components": [{"type": "LifecycleProbe", "Label": "P"}]}]})",
              "First");
    step();
    GameObject::dontDestroyOnLoad(object("Keeper/Inner")); // a child keeps its whole root
    clearJournal();

    loadScene(R"({"objects": [{"name": "Fresh",
        "components": [{"type": "LifecycleProbe", "Label": "F"}]}]})",
              "Second");
    step();
    // The old scene's objects are gone before the new ones wake. No line starts with K: the kept
    // object is neither disabled nor woken again.
    EXPECT_EQ(transitions(),
              (Lines{"P.OnDisable", "P.OnDestroy", "F.Awake", "F.OnEnable", "F.Start"}));
    ASSERT_NE(object("Keeper/Inner"), nullptr);
    EXPECT_FALSE(object("Keeper")->isDestroyed());
    EXPECT_EQ(object("Plain"), nullptr);
    // One root, because Keeper was kept as a whole and Inner is not counted beside it.
    EXPECT_EQ(world().persistentRoots().size(), 1u);
    EXPECT_EQ(runtime().scenes().activeSceneName(), "Second");
}

struct FixedCase {
    double frameSeconds;
    int frames;
    float timeScale;
    // The total over all the frames of the case, not the number per frame.
    int fixedSteps;
};

class FixedSteps : public Lifecycle, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, AreOwedForEveryWholeFiftiethOfASecondOfGameTime) {
    auto* counter = GameObject::create("C")->addComponent<FixedCounter>();
    // Set before the first step, so that all the frames run at the same scale.
    clock().setTimeScale(GetParam().timeScale);
    step(GetParam().frames, GetParam().frameSeconds);
    EXPECT_EQ(counter->fixedUpdates, GetParam().fixedSteps);
}

// Time left over carries into the next frame: 0.05 s gives two steps and leaves 0.01, and the next
// 0.05 makes 0.06, which gives three. Six frames of 1/60 s must give all five steps, so rounding
// in the sum may not cost the last one.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedSteps,
                         ::testing::Values(FixedCase{0.02, 10, 1, 10},   // one per frame, no drift
                                           FixedCase{1.0 / 60, 6, 1, 5}, // 0.1 s
                                           FixedCase{0.05, 2, 1, 5},     // two, then three
                                           FixedCase{0.01, 5, 1, 2},     // every other frame
                                           FixedCase{0.03, 3, 1, 4},     // 0.09 s
                                           FixedCase{0.25, 2, 1, 10}, // long frames count as 0.1 s
                                           FixedCase{0.04, 5, 0.5f,
                                                     5}, // half speed: 0.1 s of game time
                                           FixedCase{0.04, 5, 0, 0})); // paused

TEST_F(Lifecycle, FrameTimesOfAFiftiethAndAHalfAlternateBetweenOneAndTwoSteps) {
    auto* counter = GameObject::create("C")->addComponent<FixedCounter>();
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        // The counter only grows, so the difference around one step is what that single frame ran.
        int before = counter->fixedUpdates;
        step(1, 0.03);
        perFrame.push_back(counter->fixedUpdates - before);
    }
    // The first 0.03 s runs one step and leaves 0.01; the second makes 0.04, runs two and leaves
    // nothing, so the pattern repeats. Totals alone, as in the cases above, would not show how the
    // steps are spread.
    EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 1, 2}));
}

} // namespace
} // namespace wm::test
