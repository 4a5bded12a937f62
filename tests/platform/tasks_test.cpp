// Tasks: eager start, fire and forget, waits on game time, wall-clock time, frames and physics
// steps, cancellation from the frame loop only, and counted objects to prove frames are freed.

#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"

#include <stdexcept>

namespace wm::test {
namespace {

using Lines = std::vector<std::string>;

// Counts live copies, so a test can tell that a coroutine frame let go of what it captured.
struct Counted {
    // One count for the whole test program, so the exact numbers expected below hold only if every
    // test leaves it at zero.
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    // A moved-from object is still destroyed later, so the new one has to be counted or the total
    // would fall below the truth.
    Counted(Counted&&) noexcept { ++alive; }
    ~Counted() { --alive; }
};

// Looks the scheduler up at each call, so the coroutines below use the one of the runtime that is
// current at that moment.
Scheduler& scheduler() {
    return Scheduler::current();
}
std::int64_t frameNumber() {
    return Runtime::current().clock().frameCount();
}
double gameTime() {
    return Runtime::current().clock().time();
}

// The list is shared and taken by value: parameters are copied into the coroutine frame, so it
// stays valid even when the caller is gone before the second line is written.
Task<> noteAroundNextFrame(std::shared_ptr<Lines> out) {
    out->push_back("before");
    co_await scheduler().nextFrame();
    out->push_back("after");
}

Task<int> valueAfter(double seconds, int value) {
    co_await scheduler().delay(seconds);
    co_return value;
}

Task<int> valueNow(int value) {
    co_return value;
}

// The task is only pointed at, not owned, so it has to outlive this wait. Passing a pointer lets
// several coroutines await the same task.
Task<> awaitTwice(Task<int>* task, std::shared_ptr<std::vector<int>> out) {
    out->push_back(co_await *task);
    out->push_back(co_await *task);
}

Task<> awaitOnce(Task<int>* task, std::shared_ptr<std::vector<int>> out) {
    out->push_back(co_await *task);
}

// Notes game time whichever clock the delay runs on, so a wall-clock delay that ends during a
// pause records the time at which the game stands still.
Task<> timeAfter(double seconds, Scheduler::TimeBase base, std::shared_ptr<double> doneAt) {
    co_await scheduler().delay(seconds, {}, base);
    *doneAt = gameTime();
}

Task<> failAfter(double seconds, std::string message) {
    co_await scheduler().delay(seconds);
    throw std::runtime_error(message);
}

Task<> failAtOnce(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but it is what makes this function a coroutine. Without it the error would
    // leave the call itself instead of being kept in the task.
    co_return;
}

// Takes over the inner task and awaits it inside the try, where a stored error is thrown again.
Task<> catchFrom(Task<> inner, std::shared_ptr<std::string> caught) {
    try {
        co_await inner;
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

// The counted object lives in the frame for as long as the frame does, so the count tells when the
// frame was released.
Task<> holdWhileWaiting(Counted held, double seconds, CancellationToken token) {
    co_await scheduler().delay(seconds, token);
    (void)held;
}

Task<> waitForToken(CancellationToken token, std::shared_ptr<Lines> out) {
    // Far longer than the tests using it run, so only cancellation can end the wait. A cancelled
    // delay returns normally, and the next line still runs.
    co_await scheduler().delay(100, token);
    out->push_back("resumed");
}

// Adds one more task around another, for building chains and for passing an error through a second
// awaiter.
Task<> awaitEach(Task<> inner) {
    co_await inner;
}

// Never suspends, because valueNow has finished by the time it is awaited.
Task<> sumOfSynchronousAwaits(int count, std::shared_ptr<long long> sum) {
    for (int i = 0; i < count; ++i)
        *sum += co_await valueNow(1);
}

Task<> countWhenGateOpens(Task<int>* gate, std::shared_ptr<int> resumed) {
    co_await *gate;
    ++*resumed;
}

using Tasks = SceneFixture;

TEST_F(Tasks, ATaskRunsAtOnceUntilItsFirstWait) {
    auto out = std::make_shared<Lines>();
    auto task = noteAroundNextFrame(out);
    EXPECT_EQ(*out, Lines{"before"});
    EXPECT_FALSE(task.isCompleted());
    step();
    EXPECT_EQ(*out, (Lines{"before", "after"}));
    EXPECT_TRUE(task.isCompleted());

    auto instant = valueNow(5);
    EXPECT_TRUE(instant.isCompleted()) << "a body without a wait completes inside the call";
    EXPECT_EQ(instant.result(), 5);
}

TEST_F(Tasks, ReadingTheResultOfAnUnfinishedTaskThrowsAndNamesTheFix) {
    auto task = valueAfter(1, 7);
    try {
        (void)task.result();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        // The message has to point the reader to co_await, the way to get a value that is not
        // there yet.
        EXPECT_NE(std::string(e.what()).find("co_await"), std::string::npos) << e.what();
    }
    stepSeconds(1.1);
    EXPECT_EQ(task.result(), 7);
}

TEST_F(Tasks, ATaskNobodyKeepsStillRunsToItsEnd) {
    auto forgotten = std::make_shared<Lines>();
    auto dropped = std::make_shared<Lines>();
    // Lets the task go in two ways: Forget() here, and the plain end of the task object's scope in
    // the block below.
    noteAroundNextFrame(forgotten).Forget();
    { auto task = noteAroundNextFrame(dropped); }
    step();
    EXPECT_EQ(*forgotten, (Lines{"before", "after"}));
    EXPECT_EQ(*dropped, (Lines{"before", "after"}));
}

TEST_F(Tasks, AFinishedTaskCanBeAwaitedTwiceAndAnswersAtOnce) {
    auto task = valueAfter(0.05, 42);
    auto early = std::make_shared<std::vector<int>>();
    // Suspends at once, since the task has not finished, and so tests the waiter's path;
    // awaitTwice below tests the path that finds the value ready.
    auto waiting = awaitOnce(&task, early);
    stepSeconds(0.1);
    ASSERT_TRUE(task.isCompleted());
    EXPECT_EQ(*early, std::vector<int>{42}) << "a waiter from before the end is resumed";

    auto late = std::make_shared<std::vector<int>>();
    auto twice = awaitTwice(&task, late);
    EXPECT_TRUE(twice.isCompleted()) << "awaiting a finished task does not suspend";
    EXPECT_EQ(*late, (std::vector<int>{42, 42}));
}

TEST_F(Tasks, WhenAllCompletesWithTheLastTask) {
    auto t = std::make_shared<double>();
    // The slowest part stands in the middle, so completion cannot be tied to the last argument. At
    // 0.25 seconds two parts have ended, and at 0.35 all three.
    auto all = WhenAll(timeAfter(0.1, Scheduler::TimeBase::Game, t),
                       timeAfter(0.3, Scheduler::TimeBase::Game, t),
                       timeAfter(0.2, Scheduler::TimeBase::Game, t));
    stepSeconds(0.25);
    EXPECT_FALSE(all.isCompleted());
    stepSeconds(0.1);
    EXPECT_TRUE(all.isCompleted());
    EXPECT_FALSE(all.isFaulted());
}

TEST_F(Tasks, WhenAllRethrowsTheFirstErrorOnlyAfterEveryTaskEnded) {
    auto caught = std::make_shared<std::string>();
    std::vector<Task<>> parts;
    parts.push_back(failAfter(0.1, "first"));
    parts.push_back(failAfter(0.2, "second"));
    parts.push_back(awaitEach(failAfter(0.3, "third")));
    auto observer = catchFrom(WhenAll(std::move(parts)), caught);
    // At 0.26 seconds the first two parts have failed and the third still waits, so nothing may be
    // caught yet. The next 0.1 seconds end the third, and the earliest error comes out.
    stepSeconds(0.26);
    EXPECT_EQ(*caught, "") << "WhenAll waits for the rest before it fails";
    stepSeconds(0.1);
    EXPECT_EQ(*caught, "first");
    EXPECT_TRUE(observer.isCompleted());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "errors passed to an awaiter are observed";
}

TEST_F(Tasks, AMillionAwaitsOfFinishedTasksInOneLoopNeedNoStack) {
    auto sum = std::make_shared<long long>(0);
    // If each await of a finished task resumed through a nested call, a million rounds would use
    // up the stack.
    auto task = sumOfSynchronousAwaits(1'000'000, sum);
    EXPECT_TRUE(task.isCompleted());
    EXPECT_EQ(*sum, 1'000'000);
}

TEST_F(Tasks, AHundredThousandTasksAwaitingOneGateAllResumeWhenItOpens) {
    auto gate = valueAfter(0.01, 1);
    auto resumed = std::make_shared<int>(0);
    for (int i = 0; i < 100'000; ++i)
        countWhenGateOpens(&gate, resumed).Forget();
    // The first frame starts at time 0, before the gate's delay is due, so the second is needed to
    // open it. The waiters hold pointers to gate, which therefore stays in scope until they have
    // all resumed.
    step(2);
    EXPECT_EQ(*resumed, 100'000);
}

TEST_F(Tasks, AChainOfAMillionAwaitsThatCompleteAtOnceDoesNotOverflowTheStack) {
    // Each task awaits the one before; the first completing ends them all in one go.
    Task<> chain = scheduler().nextFrame();
    // Each round moves the chain so far into the frame of a new task, which suspends because the
    // innermost wait is for the next frame. One step then has to finish a million nested tasks
    // without a million nested calls.
    for (int i = 0; i < 1'000'000; ++i)
        chain = awaitEach(std::move(chain));
    EXPECT_FALSE(chain.isCompleted());
    step();
    EXPECT_TRUE(chain.isCompleted());
}

TEST_F(Tasks, AnErrorInAForgottenSequenceLogsOneWarningAndTheGameGoesOn) {
    failAfter(0.05, "sprout failed").Forget();
    failAtOnce("seed failed").Forget();
    // This task had already failed when it was let go, so its warning is there before any frame
    // runs; the other one fails during the steps below.
    EXPECT_EQ(log.countContaining("seed failed"), 1u);
    stepSeconds(0.1);
    auto frame = frameNumber();
    step();
    EXPECT_EQ(frameNumber(), frame + 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.countContaining("sprout failed"), 1u);
    EXPECT_EQ(log.countContaining("seed failed"), 1u);
}

TEST_F(Tasks, AGameDelayResumesInTheFirstFrameThatReachesIt) {
    auto doneAt = std::make_shared<double>(-1);
    timeAfter(0.1, Scheduler::TimeBase::Game, doneAt).Forget();
    step(2, 1.0 / 16); // frames start at 0 and 0.0625
    EXPECT_EQ(*doneAt, -1);
    // The third frame starts at 0.125, the first start not below 0.1. Sixteenths are exact in
    // binary, so the time can be compared without a tolerance.
    step(1, 1.0 / 16);
    EXPECT_DOUBLE_EQ(*doneAt, 0.125);
}

TEST_F(Tasks, PausedGameTimeHoldsGameDelaysButNotWallClockDelays) {
    auto game = std::make_shared<double>(-1);
    auto wall = std::make_shared<double>(-1);
    timeAfter(0.1, Scheduler::TimeBase::Game, game).Forget();
    timeAfter(0.1, Scheduler::TimeBase::Realtime, wall).Forget();
    // Set before the first frame, so game time stays at 0 for the whole pause.
    clock().setTimeScale(0);
    step(12);
    EXPECT_EQ(*game, -1) << "no game time passes while paused";
    EXPECT_EQ(*wall, 0) << "the wall-clock delay ended while game time stood at 0";
    clock().setTimeScale(1);
    stepSeconds(0.15);
    EXPECT_NEAR(*game, 0.1, 0.02);
}

// Waits for the next frame from a chosen lifecycle call and notes the frame numbers.
struct NextFrameFrom : Component {
    enum class From { Start, Update, LateUpdate } from = From::Update;
    // -1 means not yet. startedIn also serves as the mark that the wait has begun.
    std::int64_t startedIn = -1, resumedIn = -1;

    Task<> waitOneFrame() {
        startedIn = frameNumber();
        co_await scheduler().nextFrame(destroyCancellationToken());
        resumedIn = frameNumber();
    }

protected:
    void Start() override { maybeStart(From::Start); }
    void Update() override { maybeStart(From::Update); }
    void LateUpdate() override { maybeStart(From::LateUpdate); }

private:
    void maybeStart(From f) {
        // The lifecycle calls come again in later frames; only the first one of the chosen kind
        // may start the wait, or the noted numbers would be overwritten.
        if (f != from || startedIn >= 0) return;
        waitOneFrame().Forget();
    }
};

std::string callName(NextFrameFrom::From f) {
    switch (f) {
    case NextFrameFrom::From::Start:
        return "FromStart";
    case NextFrameFrom::From::Update:
        return "FromUpdate";
    case NextFrameFrom::From::LateUpdate:
        return "FromLateUpdate";
    }
    return "?";
}

class NextFrame : public SceneFixture, public ::testing::WithParamInterface<NextFrameFrom::From> {};

TEST_P(NextFrame, ResumesInTheFollowingFrame) {
    auto* c = GameObject::create("W")->addComponent<NextFrameFrom>();
    c->from = GetParam();
    // Leaves room for the frame in which the wait starts and the one in which it resumes.
    step(3);
    // Frames count from 1, so this fails if the chosen call never came.
    ASSERT_GE(c->startedIn, 1);
    EXPECT_EQ(c->resumedIn, c->startedIn + 1);
}

INSTANTIATE_TEST_SUITE_P(Calls, NextFrame,
                         ::testing::Values(NextFrameFrom::From::Start, NextFrameFrom::From::Update,
                                           NextFrameFrom::From::LateUpdate),
                         [](const auto& info) { return callName(info.param); });

// Notes the frame and whether the clock is inside a fixed step at the moment of resuming, which a
// wait resumed later in the frame would show as false.
Task<> noteFixedStep(std::shared_ptr<Lines> out) {
    co_await scheduler().nextFixedStep();
    auto& c = Runtime::current().clock();
    out->push_back(fmt::format("frame {} in step {}", c.frameCount(), c.inFixedStep()));
}

struct FixedNoter : Component {
    std::shared_ptr<Lines> out;

protected:
    void FixedUpdate() override {
        out->push_back(fmt::format("FixedUpdate in frame {}", frameNumber()));
    }
};

TEST_F(Tasks, APhysicsWaitResumesAfterTheNextFixedUpdate) {
    auto out = std::make_shared<Lines>();
    // Component and coroutine write to the same list, so its order shows that FixedUpdate runs
    // before the waiter in the same step.
    GameObject::create("F")->addComponent<FixedNoter>()->out = out;
    noteFixedStep(out).Forget();
    step(1, 0.01); // owes no step yet
    EXPECT_EQ(*out, Lines{});
    // The second 0.01 makes one physics step due, and both lines come from that single step.
    step(1, 0.01);
    EXPECT_EQ(*out, (Lines{"FixedUpdate in frame 2", "frame 2 in step true"}));
}

// Cancels a token during its Update of a chosen frame.
struct CancelInUpdate : Component {
    // Belongs to the test, which has to keep it alive while frames are stepped.
    CancellationSource* source = nullptr;
    std::shared_ptr<Lines> out;
    int framesLeft = 1;

protected:
    void Update() override {
        // Fires once, when the count reaches exactly 0. With 2, the first Update leaves 1 and the
        // second cancels; later ones go below zero and do nothing.
        if (--framesLeft != 0) return;
        out->push_back("cancel");
        source->cancel();
        // A waiter resumed inside cancel() would write its line between this one and "cancel".
        out->push_back("cancel returned");
    }
};

TEST_F(Tasks, ACancelledWaitResumesAtTheNextDrainNotInsideCancel) {
    CancellationSource source;
    auto out = std::make_shared<Lines>();
    auto task = waitForToken(source.token(), out);
    source.cancel();
    EXPECT_EQ(*out, Lines{}) << "cancel() only queues the waiter";
    step();
    EXPECT_EQ(*out, Lines{"resumed"});
    EXPECT_FALSE(task.isFaulted()) << "a cancelled wait ends without an error";
}

TEST_F(Tasks, ACancelInUpdateResumesTheWaitLaterInTheSameFrame) {
    CancellationSource source;
    auto out = std::make_shared<Lines>();
    auto* c = GameObject::create("C")->addComponent<CancelInUpdate>();
    c->source = &source;
    c->out = out;
    c->framesLeft = 2;
    waitForToken(source.token(), out).Forget();
    step();
    EXPECT_EQ(*out, Lines{});
    step();
    EXPECT_EQ(*out, (Lines{"cancel", "cancel returned", "resumed"}));
}

TEST_F(Tasks, AWaitOnAnAlreadyCancelledTokenEndsAtOnce) {
    CancellationSource source;
    source.cancel();
    auto out = std::make_shared<Lines>();
    auto task = waitForToken(source.token(), out);
    // No step is needed: a token that is already cancelled keeps the wait from suspending at all.
    EXPECT_TRUE(task.isCompleted());
    EXPECT_EQ(*out, Lines{"resumed"});
}

TEST_F(Tasks, CancellingAfterTheWaitEndedChangesNothing) {
    CancellationSource source;
    auto held = holdWhileWaiting(Counted{}, 0.02, source.token());
    stepSeconds(0.05);
    ASSERT_TRUE(held.isCompleted());
    source.cancel();
    step();
    // Neither the finished delay nor the late cancel may leave an entry waiting in the scheduler.
    EXPECT_EQ(runtime().scheduler().pendingCount(), 0u);
    // The task object is still in scope here, so the counted copy goes when the coroutine ends,
    // not when its task is destroyed.
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(Tasks, AFinishedSequenceFreesWhatItsFrameHeld) {
    holdWhileWaiting(Counted{}, 0.05, {}).Forget();
    // The temporary passed in is gone by the end of the statement above, so the one left is the
    // coroutine's own.
    EXPECT_EQ(Counted::alive, 1) << "the frame keeps its copy while it waits";
    stepSeconds(0.1);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(Tasks, ACancelledSequenceFreesWhatItsFrameHeldAtTheNextDrain) {
    CancellationSource source;
    auto task = holdWhileWaiting(Counted{}, 100, source.token());
    EXPECT_EQ(Counted::alive, 1);
    source.cancel();
    // The delay of 100 seconds is nowhere near its end, so it is the cancel, acted on in this
    // step, that releases the frame.
    step();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(TasksAtShutDown, ASequenceStillWaitingWhenTheRunEndsIsEndedAndFreed) {
    {
        // Made in an inner scope instead of a fixture, so the runtime's destruction happens inside
        // the test and its effect on the count can be checked.
        Runtime runtime;
        holdWhileWaiting(Counted{}, 100, {}).Forget();
        noteAroundNextFrame(std::make_shared<Lines>()).Forget();
        runtime.frame(1.0 / 60);
        EXPECT_EQ(Counted::alive, 1);
    }
    // Nobody holds the forgotten task and its delay never ended, so the count drops only because
    // the closing runtime frees the waiting coroutine.
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
} // namespace wm::test
