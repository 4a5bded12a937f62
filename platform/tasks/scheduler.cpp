/*
 * Parks suspended coroutines and resumes them when the frame loop calls in. delay(), nextFrame()
 * and nextFixedStep() each build a Wait and await a WaitAwaiter, which stores the handle,
 * registers with the token and parks the Wait in its list. The resume methods and flushAll() take
 * waits out of the lists, and each resumption goes through fire(). setTimes() must open a frame
 * before resumeDue(), which compares against its values. Nothing here locks, so all calls belong
 * on one thread.
 */
#include "platform/tasks/scheduler.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace wm {

// One suspension. After a cancel it sits both in its timer list and in ready_, and `fired` lets
// only the first of the two resume it.
struct Scheduler::Wait {
    std::coroutine_handle<> handle;
    CancellationToken token;
    int registration = 0;
    bool fired = false;
    std::uint64_t frame = 0; // the frame it began in (next-frame waits)
};

namespace {
Scheduler* g_current = nullptr;
}

Scheduler& Scheduler::current() {
    if (!g_current) {
        std::fprintf(stderr, "No scheduler. Create a wm::Runtime before starting a wait.\n");
        std::abort();
    }
    return *g_current;
}

Scheduler* Scheduler::tryCurrent() {
    return g_current;
}
void Scheduler::setCurrent(Scheduler* s) {
    g_current = s;
}

Scheduler::~Scheduler() {
    // Flushed before g_current is cleared, so sequences that call current() while ending still
    // find this scheduler.
    flushAll();
    if (g_current == this) g_current = nullptr;
}

// Suspends the awaiting coroutine into one of the scheduler's lists.
struct WaitAwaiter {
    Scheduler* scheduler;
    std::shared_ptr<Scheduler::Wait> wait;
    std::function<void(const std::shared_ptr<Scheduler::Wait>&)> park;

    bool await_ready() const { return wait->token.isCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        wait->handle = h;
        // Weak, because the Wait holds the token, whose state holds this callback: a strong
        // pointer would close a cycle.
        std::weak_ptr<Scheduler::Wait> weak = wait;
        Scheduler* s = scheduler;
        wait->registration = wait->token.registerCallback([s, weak] {
            if (auto w = weak.lock()) s->enqueueReady(w);
        });
        park(wait);
    }
    void await_resume() const {}
};

Task<> Scheduler::delay(double seconds, CancellationToken token, TimeBase base) {
    auto w = std::make_shared<Wait>();
    w->token = std::move(token);
    if (seconds < 0) seconds = 0;
    double at = (base == TimeBase::Game ? gameTime_ : realtime_) + seconds;
    auto& heap = base == TimeBase::Game ? gameDelays_ : realDelays_;
    co_await WaitAwaiter{this, w, [&heap, at, this](auto& wait) {
                             heap.push(Due{at, seq_++, wait});
                         }};
}

Task<> Scheduler::nextFrame(CancellationToken token) {
    auto w = std::make_shared<Wait>();
    w->token = std::move(token);
    // Stamped 5 in frame 5, the wait fails `5 < 5` in that frame's resumeDue() and passes `5 < 6`
    // in the next.
    w->frame = frame_;
    co_await WaitAwaiter{this, w, [this](auto& wait) { nextFrame_.push_back(wait); }};
}

Task<> Scheduler::nextFixedStep(CancellationToken token) {
    auto w = std::make_shared<Wait>();
    w->token = std::move(token);
    co_await WaitAwaiter{this, w, [this](auto& wait) { nextFixed_.push_back(wait); }};
}

void Scheduler::setTimes(double gameTime, double realtime) {
    gameTime_ = gameTime;
    realtime_ = realtime;
    ++frame_;
}

void Scheduler::post(std::coroutine_handle<> h) {
    // A bare handle gets a Wait with an empty token, so fire() can treat it like the others.
    auto w = std::make_shared<Wait>();
    w->handle = h;
    ready_.push_back(std::move(w));
}

void Scheduler::enqueueReady(const std::shared_ptr<Wait>& w) {
    if (w->fired) return;
    // The timer entry stays behind: a 10 s delay cancelled after 2 s resumes at the next drain,
    // but counts in pendingCount() until its time comes and fire() ignores it.
    ready_.push_back(w);
}

void Scheduler::fire(const std::shared_ptr<Wait>& w) {
    if (w->fired || !w->handle) return;
    // Marked before resuming, since the coroutine may cancel its own token or re-enter the
    // scheduler.
    w->fired = true;
    // Keeps a long-lived token from gathering a callback for each wait that has ended.
    w->token.unregister(w->registration);
    auto h = w->handle;
    w->handle = {};
    h.resume();
}

void Scheduler::resumeList(std::vector<std::shared_ptr<Wait>>& list) {
    // A sequence looping on nextFixedStep() parks itself again while this batch runs; it must land
    // in the emptied list, for the next step.
    auto taken = std::move(list);
    list.clear();
    for (auto& w : taken)
        fire(w);
}

void Scheduler::drainReady() {
    // Waits queued while draining run in the same drain, in order.
    while (!ready_.empty()) {
        auto w = std::move(ready_.front());
        ready_.pop_front();
        fire(w);
    }
}

void Scheduler::resumeDue() {
    drainReady();
    auto runHeap = [this](DueHeap& heap, double now) {
        // Only waits due at the start of this pass; a new zero delay waits for the next frame.
        std::vector<std::shared_ptr<Wait>> due;
        // The margin absorbs rounding: a 0.2 s delay begun at 0.1 is due at 0.30000000000000004
        // and still fires at 0.3.
        while (!heap.empty() && heap.top().at <= now + 1e-9) {
            due.push_back(heap.top().wait);
            heap.pop();
        }
        for (auto& w : due)
            fire(w);
    };
    runHeap(gameDelays_, gameTime_);
    runHeap(realDelays_, realtime_);
    // A wait begun earlier in this frame (in Start or Update) belongs to the next one.
    std::vector<std::shared_ptr<Wait>> due, later;
    for (auto& w : nextFrame_)
        (w->frame < frame_ ? due : later).push_back(w);
    // Put back before anything fires, because resumed sequences append their new waits to
    // nextFrame_.
    nextFrame_ = std::move(later);
    for (auto& w : due)
        fire(w);
    drainReady();
}

void Scheduler::resumeFixedStep() {
    drainReady();
    resumeList(nextFixed_);
    drainReady();
}

void Scheduler::flushAll() {
    // Resumed sequences may wait again, hence the rounds; the bound ends the loop for one that
    // never stops waiting. Each wait returns normally, as if its time had come.
    for (int round = 0; round < 64 && pendingCount() > 0; ++round) {
        std::vector<std::shared_ptr<Wait>> all;
        for (auto* heap : {&gameDelays_, &realDelays_}) {
            while (!heap->empty()) {
                all.push_back(heap->top().wait);
                heap->pop();
            }
        }
        for (auto* list : {&nextFrame_, &nextFixed_})
            for (auto& w : *list)
                all.push_back(w);
        nextFrame_.clear();
        nextFixed_.clear();
        for (auto& w : ready_)
            all.push_back(w);
        ready_.clear();
        for (auto& w : all)
            fire(w);
    }
}

std::size_t Scheduler::pendingCount() const {
    return gameDelays_.size() + realDelays_.size() + nextFrame_.size() + nextFixed_.size() +
           ready_.size();
}

} // namespace wm
