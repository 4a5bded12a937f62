// SemaphoreService: start-up services run one at a time, and a failing one frees its turn.

#include "core/helpers/semaphore_service.h"
#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"

#include <stdexcept>

namespace wm::test {
namespace {

using Lines = std::vector<std::string>;

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// References to the caller's arguments would dangle once the delay suspends it.
Task<> slowService(std::string name, double seconds, bool fail, std::shared_ptr<Lines> out) {
    out->push_back(name + " starts");
    co_await Scheduler::current().delay(seconds);
    if (fail) throw std::runtime_error(name + " failed");
    out->push_back(name + " ends");
}

// Turns the failure of a task into a line in the same list, so the moment the error arrives can be
// compared with the starts and ends of the other services.
Task<> observe(Task<> task, std::shared_ptr<Lines> out) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        out->push_back(std::string("caught: ") + e.what());
    }
}

class Semaphore : public SceneFixture {
protected:
    std::shared_ptr<Lines> out = std::make_shared<Lines>();

    // The service may be started much later, when its turn comes, so the lambda owns copies of
    // everything it needs, including a share of the list.
    Task<> async(std::string name, double seconds, bool fail = false) {
        auto o = out;
        return SemaphoreService::ExecuteAsync(
            [name, seconds, fail, o] { return slowService(name, seconds, fail, o); });
    }

    // The semaphore is reached through a static call and shared between tests. A turn that was not
    // given back would block services in later tests.
    void TearDown() override {
        EXPECT_EQ(SemaphoreService::semaphore().available(), 1) << "the turn must be free again";
        EXPECT_EQ(SemaphoreService::semaphore().waiting(), 0u);
    }
};

TEST_F(Semaphore, TwoServicesStartedInOneFrameRunOneAfterTheOther) {
    auto first = async("ads", 0.1);
    auto second = async("config", 0.05);
    // The second service has not even begun: it waits before its body runs, not somewhere inside
    // it.
    EXPECT_EQ(*out, Lines{"ads starts"});
    stepSeconds(0.3);
    EXPECT_EQ(*out, (Lines{"ads starts", "ads ends", "config starts", "config ends"}));
    EXPECT_TRUE(first.isCompleted());
    EXPECT_TRUE(second.isCompleted());
}

TEST_F(Semaphore, AFailingServiceStillLetsTheNextOneRunAndPassesItsError) {
    auto first = observe(async("ads", 0.05, true), out);
    auto second = async("config", 0.05);
    stepSeconds(0.3);
    // The error reaches the waiting caller before the next service starts.
    EXPECT_EQ(*out, (Lines{"ads starts", "caught: ads failed", "config starts", "config ends"}));
    EXPECT_FALSE(second.isFaulted());
}

TEST_F(Semaphore, SynchronousServicesWaitTheirTurnToo) {
    auto first = async("ads", 0.05);
    auto o = out;
    auto sync = SemaphoreService::ExecuteAsync([o] { o->push_back("sync runs"); });
    // Nothing is thrown at this call. The lambda runs only when its turn comes, and its exception
    // is kept in the task until result() rethrows it.
    auto failing = SemaphoreService::ExecuteAsync([] { throw std::runtime_error("sync failed"); });
    EXPECT_EQ(*out, Lines{"ads starts"});
    stepSeconds(0.2);
    EXPECT_EQ(*out, (Lines{"ads starts", "ads ends", "sync runs"}));
    EXPECT_TRUE(failing.isFaulted());
    EXPECT_THROW(failing.result(), std::runtime_error);
}

} // namespace
} // namespace wm::test
