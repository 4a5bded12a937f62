// Worker threads hand results to the frame loop: many posting at once lose nothing and keep
// each thread's order, the work runs on the main thread inside a frame, and posts that arrive
// after the game is gone are dropped.

#include "harness/scene_fixture.h"
#include "platform/runtime/worker_job.h"
#include "platform/tasks/main_thread_queue.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace wm::test {
namespace {

class MainThreadQueueTest : public SceneFixture {};

TEST_F(MainThreadQueueTest, JobsPostedByManyThreadsAtOnceAllRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 16, kPerThread = 2000;
    auto mainId = std::this_thread::get_id();
    // Jobs write to these plain vectors and to the plain offMainThread counter without a lock.
    // That holds only because they run one after another inside step(), on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    int offMainThread = 0;
    std::atomic<bool> go{false};
    std::vector<std::jthread> workers;
    // Each handle is taken here on the main thread, in the capture, so the workers never touch
    // runtime(). They spin on go so that all sixteen post at the same time.
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t, handle = runtime().mainThreadHandle()] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                MainThreadQueue::post(handle, [&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMainThread;
                    // A thread's vector must end up holding 0, 1, 2 and so on to 1999. A lost job
                    // shows in the size, a swapped pair in the order.
                    seen[t].push_back(i);
                });
        });
    go = true;
    // Frames run while the workers post, as they would in the game.
    while (
        runtime().mainThread().pending() > 0 ||
        std::any_of(seen.begin(), seen.end(), [&](auto& s) { return int(s.size()) < kPerThread; }))
        step();
    for (auto& w : workers)
        w.join();
    // The loop above ends with the queue empty and the lists full. A surplus job still to come
    // would run here and push a size past 2000.
    step();
    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(int(seen[t].size()), kPerThread) << "thread " << t;
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end())) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, AJobPostedWhileTheQueueDrainsRunsInTheNextFrameNotTheSameOne) {
    std::vector<std::int64_t> frames;
    runtime().mainThread().post([&] {
        frames.push_back(clock().frameCount());
        runtime().mainThread().post([&] { frames.push_back(clock().frameCount()); });
    });
    // Two frames are just enough, one for the outer job and one for the inner. Had the drain
    // picked up jobs added while it ran, both would record the same frame count.
    step(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(MainThreadQueue, APostAfterTheRuntimeIsGoneIsDroppedAndRunsNothing) {
    bool ran = false;
    // Declared outside the block so that the handle outlives the runtime it came from.
    MainThreadQueue::Handle handle;
    {
        Runtime runtime;
        handle = runtime.mainThreadHandle();
    }
    EXPECT_FALSE(MainThreadQueue::post(handle, [&] { ran = true; }));
    // A second runtime runs one frame to show that the refused job was not kept somewhere and
    // picked up later.
    Runtime next;
    next.frame(1.0 / 60);
    EXPECT_FALSE(ran);
}

TEST_F(MainThreadQueueTest, AWorkerJobsResultArrivesOnTheMainThreadWhileFramesKeepRunning) {
    // Declared before the job, so it is still alive while the job's destructor waits for the
    // worker that reads it.
    std::atomic<bool> release{false};
    WorkerJob<int> job([&](std::stop_token) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 42;
    });
    std::optional<int> got;
    // The lambda captures nothing: references passed as parameters are kept in the coroutine's
    // frame, while captures would live in the lambda object. An ending without a value gives -1,
    // which differs from got still being empty.
    auto waiter = [](WorkerJob<int>& j, std::optional<int>& out) -> Task<> {
        out = (co_await j.result({})).value_or(-1);
    };
    waiter(job, got).Forget();
    step(5); // the worker is held: frames go on without it
    EXPECT_FALSE(got);
    release = true;
    // At most 500 tries, so a result that never arrives fails the check below and does not hang
    // the run.
    for (int i = 0; i < 500 && !got; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    EXPECT_EQ(got, 42);
}

TEST_F(MainThreadQueueTest, DestroyingAWorkerJobAsksTheWorkToStopAndWaitsForIt) {
    std::atomic<bool> sawStop{false};
    {
        WorkerJob<int> job([&](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawStop = true;
            return 0;
        });
        step();
    }
    // The flag is set just before the work returns. Seeing it here shows that the destructor
    // waited as well as asked.
    EXPECT_TRUE(sawStop);
}

} // namespace
} // namespace wm::test
