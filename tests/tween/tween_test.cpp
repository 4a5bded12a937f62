// Tweens through the harness, stepped in 0.1 s frames; most use Linear so the expected values
// are plain fractions of the way.

#include "../animation/fake_renderer.h"
#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

#include <functional>

namespace wm::test {
namespace {

// Drives real tweens on scene objects by stepping the harness clock and reading the objects back
// between frames. A test starts a tween, keeps the returned handle to adjust, watch or kill it,
// and runs a counted number of frames, so five frames are half of a one-second tween. Final checks
// run a frame or so past the end, so that rounding in the summed steps cannot leave a tween just
// short of it. Beyond the values, the tests cover how a tween ends: by completing, by being
// killed, or along with its object, and what callbacks and awaiting coroutines see in each case.
constexpr double kStep = 0.1;

// Awaits tweens from a member coroutine, as game components do.
struct TweenWaiter : Component {
    std::vector<double> resumedAt;
    // The tween is taken by value because a coroutine keeps its parameters in its own frame, so
    // the handle is still there after the caller's has gone.
    Task<> await(Tween t) {
        co_await t.ToTask();
        // One entry per resumption, so the length tells how many awaits have finished and the
        // value tells when.
        resumedAt.push_back(Scheduler::current().gameTime());
    }
};

class TweenTest : public SceneFixture {
protected:
    void frames(int n) { step(n, kStep); }
    std::shared_ptr<GameObject> make(const char* name, Vec3 at = {}) {
        auto go = GameObject::create(name);
        go->transform().setPosition(at);
        return go;
    }
    float x(GameObject& o) { return o.transform().position().x; }
    TweenWaiter& waiter() {
        // Made on first use, so tests that await nothing have no extra object. The shared pointer
        // from create is dropped on this line; the raw pointer kept here relies on the scene
        // holding the object.
        if (!waiter_) waiter_ = GameObject::create("Waiter")->addComponent<TweenWaiter>();
        return *waiter_;
    }
    TweenWaiter* waiter_ = nullptr;
};

// One kind of tween: how to start it, which value to read back, and what that value must be after
// 0.5 s and at the end.
struct TargetCase {
    const char* name;
    std::function<Tween(Transform&)> start; // Linear over 1 s
    std::function<float(Transform&)> read;
    float half, end;
};

class TweenTargets : public TweenTest, public ::testing::WithParamInterface<TargetCase> {};

// The object sits at local (1, 2) under a parent at (10, 0): world (11, 2); rotation 30.
TEST_P(TweenTargets, ReachHalfWayAndTheEnd) {
    auto parent = make("Holder", {10, 0, 0});
    auto thing = GameObject::create("Thing", parent.get());
    thing->transform().setLocalPosition({1, 2, 0});
    thing->transform().setLocalRotation(30);
    // Without Linear the default OutQuad would already be three quarters of the way at half time.
    auto t = GetParam().start(thing->transform()).setEase(Ease::Linear);
    frames(5);
    EXPECT_NEAR(GetParam().read(thing->transform()), GetParam().half, 1e-3);
    EXPECT_TRUE(t.isActive());
    frames(6);
    EXPECT_NEAR(GetParam().read(thing->transform()), GetParam().end, 1e-4);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(t.isCompleted());
}

// World x starts at 10 + 1 = 11. MoveXBy with -2 therefore ends at 9 and passes 10 half way.
float worldX(Transform& t) {
    return t.position().x;
}
float worldY(Transform& t) {
    return t.position().y;
}
// Local x starts at 1 and ignores the parent's 10, so the local moves to 5 pass 3 half way.
float localX(Transform& t) {
    return t.localPosition().x;
}
// Scale starts at 1. ScaleBy with 2 ends at 3, because relative means added and not multiplied.
float scaleX(Transform& t) {
    return t.localScale().x;
}
float scaleY(Transform& t) {
    return t.localScale().y;
}
// Starts at 30: turning to 90 passes 60, turning by 90 passes 75 and ends at 120. It also serves
// the world rotation case, as the parent is not rotated and both angles are equal.
float localRot(Transform& t) {
    return t.localRotation();
}

INSTANTIATE_TEST_SUITE_P(
    AbsoluteAndRelative, TweenTargets,
    ::testing::Values(
        TargetCase{"MoveTo",
                   [](Transform& t) {
                       return Tween::move(t, {15, 2, 0}, 1);
                   },
                   worldX, 13, 15},
        TargetCase{"MoveBy",
                   [](Transform& t) {
                       // The offset is added to the start, 11 + 4 = 15, so this case must give the
                       // same numbers as MoveTo.
                       return Tween::move(t, {4, 0, 0}, 1).setRelative();
                   },
                   worldX, 13, 15},
        TargetCase{"MoveLocalTo",
                   [](Transform& t) {
                       return Tween::moveLocal(t, {5, 2, 0}, 1);
                   },
                   localX, 3, 5},
        TargetCase{"MoveLocalBy",
                   [](Transform& t) {
                       return Tween::moveLocal(t, {4, 0, 0}, 1).setRelative();
                   },
                   localX, 3, 5},
        TargetCase{"MoveYTo", [](Transform& t) { return Tween::moveY(t, 6, 1); }, worldY, 4, 6},
        TargetCase{"MoveXBy", [](Transform& t) { return Tween::moveX(t, -2, 1).setRelative(); },
                   worldX, 10, 9},
        TargetCase{"ScaleTo", [](Transform& t) { return Tween::scale(t, 3.f, 1); }, scaleX, 2, 3},
        TargetCase{"ScaleBy", [](Transform& t) { return Tween::scale(t, 2.f, 1).setRelative(); },
                   scaleX, 2, 3},
        TargetCase{"ScaleEachAxis",
                   [](Transform& t) {
                       // The axes have different targets; y goes from 1 to 4 and is at 2.5 half
                       // way, where x would be at 1.5.
                       return Tween::scale(t, Vec2{2, 4}, 1);
                   },
                   scaleY, 2.5f, 4},
        TargetCase{"RotateTo", [](Transform& t) { return Tween::rotateLocal(t, 90, 1); }, localRot,
                   60, 90},
        TargetCase{"RotateBy",
                   [](Transform& t) { return Tween::rotateLocal(t, 90, 1).setRelative(); },
                   localRot, 75, 120},
        TargetCase{"RotateWorldTo", [](Transform& t) { return Tween::rotate(t, 90, 1); }, localRot,
                   60, 90}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    float from, degrees;
    bool relative;
    RotateMode mode;
    // Angles are not wrapped into one turn. From 30 by 720 gives 30 + 216 = 246, then 390 and 750.
    // Shortest from 350 to 10 is a turn of +20, so it goes 356, 360 and ends at 370 rather than
    // 10.
    float at03, half, end; // degrees after 0.3 s, 0.5 s and at the end
};

class TweenTurns : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurns, FollowTheRotateMode) {
    const auto& c = GetParam();
    auto wheel = make("Wheel");
    wheel->transform().setLocalRotation(c.from);
    Tween::rotateLocal(wheel->transform(), c.degrees, 1, c.mode)
        .setRelative(c.relative)
        .setEase(Ease::Linear);
    // The sample at 0.3 s matters because half of a 720 turn is a full circle, which looks the
    // same as not having moved.
    frames(3);
    EXPECT_NEAR(wheel->transform().localRotation(), c.at03, 1e-2);
    frames(2);
    EXPECT_NEAR(wheel->transform().localRotation(), c.half, 1e-2);
    frames(6);
    EXPECT_NEAR(wheel->transform().localRotation(), c.end, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TweenTurns,
    ::testing::Values(
        TurnCase{"By720SpinsTwice", 30, 720, true, RotateMode::Beyond360, 246, 390, 750},
        TurnCase{"To720SpinsTwice", 0, 720, false, RotateMode::Beyond360, 216, 360, 720},
        TurnCase{"BackwardsTwiceFromThirty", 30, -720, true, RotateMode::Beyond360, -186, -330,
                 -690},
        TurnCase{"ShortestTo720StaysPut", 0, 720, false, RotateMode::Shortest, 0, 0, 0},
        TurnCase{"ShortestBy720StaysPut", 0, 720, true, RotateMode::Shortest, 0, 0, 0},
        TurnCase{"ShortestWrapsForwardsThroughZero", 350, 10, false, RotateMode::Shortest, 356, 360,
                 370},
        TurnCase{"ShortestGoesBackwardsWhenCloser", 10, 350, false, RotateMode::Shortest, 4, 0,
                 -10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesAndTheirParametersApply) {
    auto a = make("A"), b = make("B"), c = make("C");
    Tween::move(a->transform(), {10, 0, 0}, 1);
    Tween::move(b->transform(), {10, 0, 0}, 1).setEase(Ease::InExpo);
    // This curve goes beyond its target: 1.03125 of the way at half time is 10.3125, so the eased
    // progress must not be cut off at 1.
    Tween::move(c->transform(), {10, 0, 0}, 1).setEase(Ease::OutElastic, 1, 1);
    frames(5);
    EXPECT_NEAR(x(*a), 7.5, 1e-3);
    EXPECT_NEAR(x(*b), 0.3125, 1e-3);
    EXPECT_NEAR(x(*c), 10.3125, 1e-3);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    auto go = make("Go");
    auto t = Tween::move(go->transform(), {10, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
    frames(3);
    EXPECT_EQ(x(*go), 0);
    go->transform().setPosition({2, 0, 0}); // moved by something else during the delay
    frames(2);
    EXPECT_NEAR(x(*go), 2, 1e-4);
    // The start was read as 2 when the delay ended, so half way is 2 + (10 - 2) / 2 = 6. A start
    // read at creation would give 5.
    frames(5);
    EXPECT_NEAR(x(*go), 6, 1e-3);
    frames(6);
    EXPECT_NEAR(x(*go), 10, 1e-5);
    EXPECT_TRUE(t.isCompleted());
}

TEST_F(TweenTest, RestartLoopsBeginAgainAndCompleteOnceAtTheEnd) {
    auto go = make("Go");
    int completions = 0;
    auto t = Tween::move(go->transform(), {10, 0, 0}, 1)
                 .setEase(Ease::Linear)
                 .setLoops(3)
                 .onComplete([&] { ++completions; });
    frames(12);
    EXPECT_NEAR(x(*go), 2, 1e-3);
    frames(10);
    EXPECT_NEAR(x(*go), 2, 1e-3);
    EXPECT_EQ(completions, 0);
    frames(10);
    EXPECT_NEAR(x(*go), 10, 1e-5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, YoyoLoopsRunEverySecondTimeBackwards) {
    auto go = make("Go");
    auto t = Tween::move(go->transform(), {10, 0, 0}, 1)
                 .setEase(Ease::Linear)
                 .setLoops(2, LoopType::Yoyo);
    // At 1.2 s the second run is 0.2 on its way back, 10 - 2 = 8. Two runs end at the start value,
    // and that still counts as completed.
    frames(12);
    EXPECT_NEAR(x(*go), 8, 1e-3);
    frames(10);
    EXPECT_NEAR(x(*go), 0, 1e-5);
    EXPECT_TRUE(t.isCompleted());
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    auto go = make("Go");
    bool completed = false;
    auto t = Tween::move(go->transform(), {10, 0, 0}, 1)
                 .setEase(Ease::Linear)
                 .setLoops(-1)
                 .onComplete([&] { completed = true; });
    frames(55);
    EXPECT_TRUE(t.isActive());
    // A looser tolerance than elsewhere, since 55 steps add up more rounding.
    EXPECT_NEAR(x(*go), 5, 1e-2);
    t.Kill();
    frames(3);
    EXPECT_NEAR(x(*go), 5, 1e-2);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    auto a = make("A"), b = make("B");
    int doneA = 0, doneB = 0;
    auto ta = Tween::move(a->transform(), {10, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] {
        ++doneA;
    });
    auto tb = Tween::move(b->transform(), {10, 0, 0}, 1)
                  .setEase(Ease::Linear)
                  .setLoops(2, LoopType::Yoyo)
                  .onComplete([&] { ++doneB; });
    frames(5);
    ta.Kill();
    // Killed in the first of two runs, it jumps to the end of the whole sequence and not to the
    // end of the current run.
    tb.Kill(true);
    EXPECT_NEAR(x(*a), 5, 1e-3);
    EXPECT_NEAR(x(*b), 0, 1e-5) << "a yoyo of two loops ends where it began";
    // The tween is already over, so a second kill must not call onComplete again; doneB stays at
    // 1.
    tb.Kill(true);
    frames(5);
    EXPECT_NEAR(x(*a), 5, 1e-3);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(ta.isCompleted());
    EXPECT_TRUE(tb.isCompleted());
}

TEST_F(TweenTest, KillCompleteDuringTheDelayStillReachesTheEnd) {
    auto go = make("Go", {1, 0, 0});
    auto t = Tween::move(go->transform(), {3, 0, 0}, 1).setRelative().setDelay(5);
    frames(2);
    // The start value is normally read when the delay ends, which is far off. Completing now has
    // to read it first, or the relative target 1 + 3 = 4 could not be worked out.
    t.Kill(true);
    EXPECT_NEAR(x(*go), 4, 1e-5);
}

TEST_F(TweenTest, AwaitingResumesInTheFrameTheTweenEnds) {
    auto go = make("Go");
    auto t = Tween::move(go->transform(), {10, 0, 0}, 0.5f);
    waiter().await(t).Forget();
    for (int i = 0; i < 8; ++i) {
        // Checked before each frame: the waiter has resumed exactly when the tween has ended. A
        // resumption one frame late would break this in the frame between.
        EXPECT_EQ(waiter().resumedAt.empty(), t.isActive()) << "frame " << i;
        frames(1);
    }
    ASSERT_EQ(waiter().resumedAt.size(), 1u);
    // The end is noticed on a frame, so the time may be off by one step of 0.1 s, plus a little
    // rounding.
    EXPECT_NEAR(waiter().resumedAt[0], 0.5, 0.1 + 1e-6);
}

TEST_F(TweenTest, AwaitingAKilledOrEmptyTweenCompletes) {
    auto go = make("Go");
    auto t = Tween::scale(go->transform(), 2.f, 3);
    waiter().await(t).Forget();
    frames(2);
    t.Kill();
    // Gives the waiter a frame to go on after the kill. The two awaits further down get none,
    // because they must finish within the call.
    frames(1);
    EXPECT_EQ(waiter().resumedAt.size(), 1u);
    waiter().await(Tween()).Forget();
    EXPECT_EQ(waiter().resumedAt.size(), 2u) << "an empty tween is complete at once";
    waiter().await(t).Forget();
    EXPECT_EQ(waiter().resumedAt.size(), 3u) << "so is one that has ended";
}

TEST_F(TweenTest, TweenDiesWithItsObjectAndItsWaiterGoesOnAtOnce) {
    auto go = make("Balloon");
    std::weak_ptr<GameObject> weak = go;
    bool completed = false;
    auto t = Tween::move(go->transform(), {10, 0, 0}, 2).onComplete([&] { completed = true; });
    Tween::fade(*go, 0, 2); // no renderer: warned, runs and changes nothing
    waiter().await(t).Forget();
    frames(3);
    GameObject::destroy(go.get());
    // The test's own reference has to go too; otherwise weak could not expire and the check below
    // would say nothing about the tween.
    go.reset();
    frames(1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.isCompleted());
    EXPECT_FALSE(completed) << "no completion for a tween whose object is gone";
    ASSERT_EQ(waiter().resumedAt.size(), 1u);
    // Three frames before and one after the destruction make 0.4 s, far from the tween's own end
    // at 2 s.
    EXPECT_LT(waiter().resumedAt[0], 0.5);
    EXPECT_TRUE(weak.expired()) << "a tween must not keep its object alive";
    frames(25); // past the tween's end: nothing may touch the freed object (ASan)
    // Both the move and the fade must have left the system, not just the one with a handle.
    EXPECT_EQ(runtime().system<TweenSystem>()->activeCount(), 0u);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsAtOnce) {
    auto go = make("Gone");
    GameObject::destroy(go.get());
    frames(1);
    // The object is destroyed for the scene, but go still owns its memory, so taking its transform
    // is valid here.
    auto t = Tween::move(go->transform(), {5, 0, 0}, 1);
    EXPECT_FALSE(t.isActive());
    frames(3);
    EXPECT_EQ(x(*go), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsPaused) {
    auto a = make("Game"), b = make("Wall");
    Tween::move(a->transform(), {10, 0, 0}, 1).setEase(Ease::Linear);
    Tween::move(b->transform(), {10, 0, 0}, 1).setEase(Ease::Linear).setUnscaledTime();
    // Set after both tweens have started, so a running tween has to follow the change of time
    // scale too.
    clock().setTimeScale(0);
    frames(5);
    EXPECT_EQ(x(*a), 0);
    EXPECT_NEAR(x(*b), 5, 1e-3);
}

TEST_F(TweenTest, ColourAndFadeGoThroughTheRenderer) {
    auto a = make("Red"), b = make("Fade");
    auto* ra = a->addComponent<FakeRenderer>();
    auto* rb = b->addComponent<FakeRenderer>();
    // Uneven channels, so a fade that wrote the whole colour would show up in red or blue.
    rb->color = {0.2f, 0.4f, 0.6f, 1};
    Tween::color(*a, {1, 0, 0, 1}, 1).setEase(Ease::Linear);
    Tween::fade(*b, 0, 1).setEase(Ease::Linear);
    frames(5);
    EXPECT_NEAR(ra->color.g, 0.5, 1e-3);
    EXPECT_NEAR(ra->color.r, 1, 1e-6);
    EXPECT_NEAR(rb->color.a, 0.5, 1e-3);
    // Compared exactly: these channels must not be written at all, not even with nearly the same
    // value.
    EXPECT_EQ(rb->color.r, 0.2f) << "a fade leaves the colour alone";
    EXPECT_EQ(rb->color.b, 0.6f);
    frames(6);
    EXPECT_EQ(ra->color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(rb->color.a, 0, 1e-6);
}

TEST_F(TweenTest, ColourTweenWithoutARendererIsOneWarningAndChangesNothing) {
    auto go = make("Bare", {1, 1, 0});
    auto t = Tween::color(*go, {1, 0, 0, 1}, 0.3f);
    EXPECT_EQ(log.countContaining("no renderer"), 1u);
    frames(5);
    // The tween still takes its time and completes, so code that waits for it goes on as usual.
    EXPECT_TRUE(t.isCompleted());
    EXPECT_EQ(go->transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesFree) {
    auto go = make("Go");
    Tween::moveY(go->transform(), 10, 1).setEase(Ease::Linear);
    frames(3);
    // Stands for other code that moves the object meanwhile; y is put back as it was. A tween that
    // wrote the full position would pull x back to 0.
    go->transform().setPosition({7, go->transform().position().y, 0});
    frames(8);
    EXPECT_EQ(go->transform().position().x, 7);
    EXPECT_NEAR(go->transform().position().y, 10, 1e-5);
}

TEST_F(TweenTest, KillAllEndsOnlyTheTweensOfThatObject) {
    auto a = make("A"), b = make("B");
    Tween::move(a->transform(), {10, 0, 0}, 1);
    Tween::scale(a->transform(), 2.f, 1);
    auto tb = Tween::move(b->transform(), {10, 0, 0}, 1);
    frames(2);
    // The result is the number of tweens ended: the move and the scale of a, while b's goes on.
    EXPECT_EQ(Tween::killAll(*a), 2);
    float held = x(*a);
    frames(3);
    EXPECT_EQ(x(*a), held);
    EXPECT_TRUE(tb.isActive());
}

TEST_F(TweenTest, BadDurationIsWarnedAndTheTweenEndsAtOnce) {
    auto go = make("Go");
    // NaN as duration counts as no time at all, so this one still reaches its target of 4. The
    // next call has a NaN target, which must not reach the position.
    auto t = Tween::move(go->transform(), {4, 0, 0}, std::nanf(""));
    auto u = Tween::move(go->transform(), {std::nanf(""), 0, 0}, 1);
    EXPECT_EQ(log.countContaining("not a number of seconds"), 1u);
    EXPECT_EQ(log.countContaining("not finite"), 1u);
    frames(1);
    EXPECT_TRUE(t.isCompleted());
    EXPECT_EQ(x(*go), 4) << "the non-finite target changed nothing";
}

TEST_F(TweenTest, CompletionCallbackMayStartTheNextTween) {
    auto go = make("Go");
    // Holds a raw pointer, which stays valid because go outlives the frames. The new tween is
    // added while the system is finishing the old one. Each takes three frames, and being relative
    // the second goes from 5 to 10.
    Tween::move(go->transform(), {5, 0, 0}, 0.3f).onComplete([g = go.get()] {
        Tween::move(g->transform(), {5, 0, 0}, 0.3f).setRelative();
    });
    frames(10);
    EXPECT_NEAR(x(*go), 10, 1e-5);
}

TEST_F(TweenTest, ValueTweenHandsEveryStepToItsCallback) {
    auto go = make("Volume");
    // Lies outside the range of 0 to 100, so a callback that did not run cannot pass for a value.
    float got = -1;
    Tween::value(*go, 0, 100, 1, [&](float v) { got = v; }).setEase(Ease::Linear);
    frames(5);
    EXPECT_NEAR(got, 50, 1e-2);
    frames(6);
    // Exact, unlike the half-way check: the last step must hand over the end value itself and not
    // one just beside it.
    EXPECT_EQ(got, 100);
}

} // namespace
} // namespace wm::test
