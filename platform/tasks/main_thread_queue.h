#pragma once
// The one way from a worker thread back into the game: a worker posts a function, the frame loop
// runs it on the main thread at its wait phase. post() may be called from any thread at any
// time; a post that arrives after the runtime is gone is dropped (the worker holds only a weak
// handle), so a slow worker can never touch a dead game.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace wm {

class MainThreadQueue {
public:
    using Job = std::function<void()>;
    // What a worker keeps: posting through it never keeps the queue alive.
    using Handle = std::weak_ptr<MainThreadQueue>;

    void post(Job job);
    // Main thread: runs what was posted before this call; jobs they post run at the next drain.
    void drain();
    std::size_t pending() const;

    // Posts through a handle; false when the queue is gone.
    static bool post(const Handle& handle, Job job);

private:
    mutable std::mutex mutex_;
    std::vector<Job> jobs_;
};

} // namespace wm
