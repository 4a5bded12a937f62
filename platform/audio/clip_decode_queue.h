#pragma once
// A few worker threads that decode sound clips while the main thread builds scenes and draws.
// Jobs run in the order given; those still waiting when the queue closes are dropped.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wm {

class ClipDecodeQueue {
public:
    // `leaving` runs on each worker as it ends (libraries' per-thread state).
    ClipDecodeQueue(int workers, std::function<void()> leaving);
    ~ClipDecodeQueue(); // waits for the jobs running, drops the rest

    ClipDecodeQueue(const ClipDecodeQueue&) = delete;
    ClipDecodeQueue& operator=(const ClipDecodeQueue&) = delete;

    void post(std::function<void()> job);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool closing_ = false;
    std::function<void()> leaving_;
    std::vector<std::thread> workers_;
};

} // namespace wm
