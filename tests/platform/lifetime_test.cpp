// A sequence that outlives its object: the waits end at once, the steps run as no-ops on the
// destroyed object, and no memory is used after it is freed (run under AddressSanitizer).

#include "core/helpers/fiber_helper.h"
#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"

namespace wm::test {
namespace {

// Holds what a sequence noted, apart from the component that ran it, so a test can read it after
// the component is freed. The tests start a coroutine on a component, destroy its object, step a
// frame and check when the wait ended and what the remaining steps did. Weak pointers and the
// world's allocation counts then show that the memory was released. Handles to the object have to
// be dropped before such a check, as they would keep it alive themselves.
struct Record {
    std::vector<std::string> steps;
    // Stays at -1 until the wait ends; game time does not go negative, so the value cannot be
    // mistaken for a real one.
    double resumedAt = -1;
    bool activeAfter = false;
};

struct Waiter : Component {
    // Shared, so a test can copy the pointer first and outlive the component with it.
    std::shared_ptr<Record> record = std::make_shared<Record>();
    int value = 7;

    Task<> longWait() {
        record->steps.push_back("start");
        // Cancelling the token ends the wait early but does not throw, so the lines below run in
        // both cases.
        co_await Scheduler::current().delay(1.0, destroyCancellationToken());
        record->resumedAt = Scheduler::current().gameTime();
        gameObject().setActive(false); // engine call on a destroyed object: nothing happens
        record->activeAfter = gameObject().activeSelf();
        value = 8; // still our memory: ASan would flag a freed component here
        record->steps.push_back(isDestroyed() ? "after, destroyed" : "after, alive");
    }
};

// The same sequence as the game writes it, through the helper every component uses.
struct SmartWaiter : Component {
    std::shared_ptr<Record> record = std::make_shared<Record>();
    // A list rather than one pointer: an empty list means the line was not reached, while a single
    // null means addComponent ran and refused.
    std::vector<Component*> addedAfter;
    std::size_t componentsAfter = 0;

    Task<> longWait() {
        record->steps.push_back("start");
        // 1000 milliseconds, the same second that the scheduler's delay takes as 1.0.
        co_await FiberHelper::DelaySmart(1000, destroyCancellationToken());
        record->resumedAt = Scheduler::current().gameTime();
        gameObject().setActive(false);
        record->activeAfter = gameObject().activeSelf();
        addedAfter.push_back(gameObject().addComponent<LifecycleProbe>());
        componentsAfter = gameObject().components().size();
        record->steps.push_back(isDestroyed() ? "after, destroyed" : "after, alive");
    }
};

struct Partner : Component {
    Ref<GameObject> other;
    Ref<Partner> otherPartner;
};

struct Worker : Component {
    int value = 7;
    Task<> work() {
        co_await FiberHelper::DelaySmart(1000, destroyCancellationToken());
        // Runs even when the wait was cut short, so reading 9 instead of 7 proves that the
        // sequence reached its end.
        value = 9;
    }
};

// Holds only a raw pointer: the member coroutine it awaits keeps the worker alive for it.
Task<> readAfterWork(Worker* worker, std::shared_ptr<int> read) {
    co_await worker->work();
    *read = worker->value;
}

using Lifetime = SceneFixture;

TEST_F(Lifetime, DestroyedOwnerEndsTheWaitAtOnceAndTheSequenceGoesOn) {
    auto go = GameObject::create("Owner");
    auto* w = go->addComponent<Waiter>();
    auto record = w->record;
    // Watches for the release without keeping the component in memory.
    std::weak_ptr<Component> weak = w->weak_from_this();
    w->longWait().Forget();
    // The coroutine runs up to its first wait inside the call, so "start" is there before any
    // frame.
    EXPECT_EQ(record->steps, std::vector<std::string>{"start"});
    stepSeconds(0.2);
    GameObject::destroy(go.get()); // takes effect at the end of the next frame
    // Without this the test's own handle would keep the object in memory, and the weak pointer
    // below could not expire.
    go.reset();
    step();
    EXPECT_NEAR(record->resumedAt, now(), 1e-9) << "the wait must end with its owner";
    // Rules out the normal end of the delay, which would come only after a full second.
    EXPECT_LT(record->resumedAt, 0.25);
    EXPECT_EQ(record->steps, (std::vector<std::string>{"start", "after, destroyed"}));
    EXPECT_TRUE(record->activeAfter) << "a destroyed object ignores setActive";
    EXPECT_TRUE(weak.expired()) << "the component must be freed once its sequence ended";
}

TEST_F(Lifetime, SceneChangeWithManyWaitingSequencesLeaksNothing) {
    // Counted before anything is created, as the checks compare against these numbers and not
    // against zero.
    std::size_t objectsBefore = World::allocatedObjectCount();
    std::size_t componentsBefore = World::allocatedComponentCount();
    for (int i = 0; i < 100; ++i) {
        auto go = GameObject::create("W" + std::to_string(i));
        go->addComponent<Waiter>()->longWait().Forget();
    }
    step();
    loadScene(R"({"objects": [{"name": "Empty"}]})", "Next");
    step(2);
    // One more than before is the "Empty" object of the new scene; the hundred waiting ones and
    // their components must all be gone.
    EXPECT_EQ(World::allocatedObjectCount(), objectsBefore + 1);
    EXPECT_EQ(World::allocatedComponentCount(), componentsBefore);
}

TEST_F(Lifetime, DelaySmartOfASecondEndsAt200MsWhenItsOwnerIsDestroyedThen) {
    auto go = GameObject::create("Owner");
    auto* w = go->addComponent<SmartWaiter>();
    auto record = w->record;
    std::weak_ptr<Component> weak = w->weak_from_this();
    w->longWait().Forget();
    GameObject::destroy(go.get(), 0.2f);
    go.reset();
    stepSeconds(0.18); // the last frame began at 11/60 s
    // Still waiting: the delayed destroy has not come due, and neither has the second of the delay
    // itself.
    EXPECT_EQ(record->resumedAt, -1);
    step(); // begins at 0.2 s and destroys the owner at its end
    EXPECT_NEAR(record->resumedAt, 0.2, 1e-9);
    EXPECT_EQ(record->steps, (std::vector<std::string>{"start", "after, destroyed"}));
    // Runs to about 1.4 s, past the moment when the original delay would have fired.
    stepSeconds(1.2);
    EXPECT_EQ(record->steps.size(), 2u) << "the cancelled delay must not fire a second time";
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "a cancelled wait is not an error";
}

TEST_F(Lifetime, ADestroyedObjectHeldByASequenceIgnoresEngineCalls) {
    auto go = GameObject::create("Owner");
    LifecycleProbe::attach(*go, "Owner");
    auto* w = go->addComponent<SmartWaiter>();
    auto record = w->record;
    // Keeps the component readable after destruction, so the fields it filled on resuming can be
    // checked.
    auto keep = std::static_pointer_cast<SmartWaiter>(w->shared_from_this());
    w->longWait().Forget();
    step();
    GameObject::destroy(go.get());
    step();
    // Discards the lines from the destruction, so the calls below must leave the journal empty.
    LifecycleProbe::journal().clear();
    auto before = World::allocatedComponentCount();

    ASSERT_EQ(record->steps.back(), "after, destroyed");
    EXPECT_TRUE(record->activeAfter) << "setActive on a destroyed object does nothing";
    EXPECT_EQ(keep->addedAfter, std::vector<Component*>{nullptr})
        << "addComponent on a destroyed object adds nothing";
    // The count seen by the resumed sequence matches the present one, so the refused addComponent
    // left no trace.
    EXPECT_EQ(keep->componentsAfter, go->components().size());
    go->setActive(false);
    go->setActive(true);
    GameObject::destroy(go.get());
    step();
    EXPECT_EQ(LifecycleProbe::journal(), std::vector<std::string>{})
        << "no lifecycle call revives it";
    EXPECT_EQ(World::allocatedComponentCount(), before);
    EXPECT_EQ(GameObject::find("Owner"), nullptr);
}

TEST_F(Lifetime, ARefReadsEmptyOnceItsTargetIsFreedAndDestroyedWhileHeld) {
    auto target = GameObject::create("Target");
    auto* comp = target->addComponent<Partner>();
    Ref<GameObject> toObject(target.get());
    Ref<Partner> toComponent(comp);
    EXPECT_TRUE(toObject.alive());
    EXPECT_EQ(toComponent.get(), comp);

    // Holds the component but not its object's handle, which leads to the middle state: destroyed,
    // yet still in memory.
    auto held = comp->shared_from_this(); // a sequence would hold it like this
    GameObject::destroy(target.get());
    target.reset();
    step();
    EXPECT_TRUE(toComponent) << "still in memory while held";
    // The two tests differ: conversion to bool asks whether the target is in memory, while alive()
    // also turns false once it is destroyed.
    EXPECT_FALSE(toComponent.alive());
    EXPECT_FALSE(toObject.alive());

    held.reset();
    // Gives the world a frame to let go after the last outside holder has.
    step();
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toComponent);
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_EQ(toComponent.get(), nullptr);
    EXPECT_EQ(toComponent.lock(), nullptr);
}

TEST_F(Lifetime, TwoDestroyedObjectsThatReferToEachOtherAreBothFreed) {
    std::size_t objectsBefore = World::allocatedObjectCount();
    std::size_t componentsBefore = World::allocatedComponentCount();
    {
        auto a = GameObject::create("A");
        auto b = GameObject::create("B");
        auto* pa = a->addComponent<Partner>();
        auto* pb = b->addComponent<Partner>();
        // Links the pair both ways. These references must not own their targets, or each object
        // would keep the other in memory for good.
        pa->other = Ref<GameObject>(b.get());
        pb->other = Ref<GameObject>(a.get());
        pa->otherPartner = Ref<Partner>(pb);
        pb->otherPartner = Ref<Partner>(pa);
        step();
        GameObject::destroy(a.get());
        GameObject::destroy(b.get());
    }
    // Runs after the block has dropped the handles a and b, so nothing in the test still holds the
    // objects.
    step();
    EXPECT_EQ(World::allocatedObjectCount(), objectsBefore);
    EXPECT_EQ(World::allocatedComponentCount(), componentsBefore);
    EXPECT_EQ(world().heldDestroyedCount(), 0u);
}

TEST_F(Lifetime, AWaiterMayStillReadTheComponentWhoseSequenceItAwaited) {
    auto go = GameObject::create("Worker");
    auto* worker = go->addComponent<Worker>();
    std::weak_ptr<Component> weak = worker->weak_from_this();
    // Owned jointly by the test and the coroutine, so the result can be read after the coroutine
    // has finished.
    auto read = std::make_shared<int>(0);
    readAfterWork(worker, read).Forget();
    GameObject::destroy(go.get());
    go.reset();
    // One frame covers the whole chain: the owner is destroyed, the wait ends, work sets 9, the
    // waiter copies it, and the component is freed.
    step();
    EXPECT_EQ(*read, 9);
    EXPECT_TRUE(weak.expired()) << "released once the waiter has run";
}

} // namespace
} // namespace wm::test
