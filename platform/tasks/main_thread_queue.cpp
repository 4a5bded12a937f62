/*
 * Collects jobs under a mutex and runs them in posting order on the draining thread.
 */
#include "platform/tasks/main_thread_queue.h"

namespace wm {

void MainThreadQueue::post(Job job) {
    if (!job) return;
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainThreadQueue::drain() {
    std::vector<Job> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so jobs run unlocked; a job that posts would otherwise deadlock.
        batch.swap(jobs_);
    }
    for (auto& job : batch)
        job();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

bool MainThreadQueue::post(const Handle& handle, Job job) {
    // The shared pointer keeps the queue alive until the post is finished.
    auto queue = handle.lock();
    if (!queue) return false;
    queue->post(std::move(job));
    return true;
}

} // namespace wm
