#include "platform/audio/clip_decode_queue.h"

namespace wm {

ClipDecodeQueue::ClipDecodeQueue(int workers, std::function<void()> leaving)
    : leaving_(std::move(leaving)) {
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

ClipDecodeQueue::~ClipDecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_)
        w.join();
}

void ClipDecodeQueue::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ClipDecodeQueue::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            if (closing_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
    if (leaving_) leaving_();
}

} // namespace wm
