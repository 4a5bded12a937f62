#pragma once
// Cancellation as in the task facility the game's sequences were written for: a source cancels,
// any number of tokens observe. Callbacks run inside cancel(); the scheduler's callbacks only
// queue waiters, so nothing resumes inside another component's call.

#include <functional>
#include <memory>
#include <vector>

namespace wm {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};
} // namespace detail

class CancellationToken {
public:
    CancellationToken() = default; // never cancelled

    bool isCancellationRequested() const { return state_ && state_->cancelled; }
    bool canBeCancelled() const { return bool(state_); }

    // Runs `callback` on cancellation, or at once when already cancelled (then returns 0).
    int registerCallback(std::function<void()> callback) const;
    void unregister(int id) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s)
        : state_(std::move(s)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

    CancellationToken token() const { return CancellationToken(state_); }
    bool isCancellationRequested() const { return state_->cancelled; }
    void cancel();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace wm
