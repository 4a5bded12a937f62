#pragma once
// Where waiting sequences sleep. Everything resumes from the frame loop on the main thread:
// game-time delays in the wait phase of the frame, wall-clock delays there too, next-frame waits
// in the wait phase of the frame after the one they began in, physics waits after the next
// physics step. A cancelled wait is only queued here and resumed at the next drain, never inside
// the cancel() that ended it.

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <memory>
#include <queue>
#include <vector>

namespace wm {

class Scheduler {
public:
    enum class TimeBase { Game, Realtime };

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // The scheduler of the running game (set by the Runtime). Asserts with a hint when absent.
    static Scheduler& current();
    static Scheduler* tryCurrent();
    static void setCurrent(Scheduler* s);

    // Awaitables. A cancelled token ends the wait early without an error.
    Task<> delay(double seconds, CancellationToken token = {}, TimeBase base = TimeBase::Game);
    Task<> nextFrame(CancellationToken token = {});
    Task<> nextFixedStep(CancellationToken token = {});

    // Resumes `h` at the next drain of the ready queue.
    void post(std::coroutine_handle<> h);

    // Frame loop hooks. setTimes starts a frame.
    void setTimes(double gameTime, double realtime);
    void resumeDue();       // wait phase: due delays, next-frame waits, then the ready queue
    void resumeFixedStep(); // after a physics step
    void drainReady();      // the ready queue only (cancelled waits)

    // Resumes every remaining wait at once, a bounded number of rounds; used at shut-down so no
    // frame is left suspended.
    void flushAll();

    std::size_t pendingCount() const;
    double gameTime() const { return gameTime_; }
    double realtime() const { return realtime_; }

    struct Wait; // shared by the timer and the token; whichever fires first resumes

private:
    struct Due {
        double at;
        std::uint64_t seq;
        std::shared_ptr<Wait> wait;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    using DueHeap = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;

    friend struct WaitAwaiter;
    void enqueueReady(const std::shared_ptr<Wait>& w);
    void fire(const std::shared_ptr<Wait>& w);
    void resumeList(std::vector<std::shared_ptr<Wait>>& list);

    DueHeap gameDelays_, realDelays_;
    std::vector<std::shared_ptr<Wait>> nextFrame_, nextFixed_;
    std::deque<std::shared_ptr<Wait>> ready_;
    std::uint64_t seq_ = 0, frame_ = 0;
    double gameTime_ = 0, realtime_ = 0;
};

} // namespace wm
