#pragma once
// Task<T>: the game's asynchronous sequences as C++20 coroutines.
//
// - A task starts at once and runs until its first wait that is not already complete.
// - The coroutine frame owns itself and is freed when the body ends; a Task is a handle to the
//   shared completion state, so a task nobody awaits still runs to its end.
// - A member coroutine of an object that derives from enable_shared_from_this (every Component
//   and GameObject) keeps that object alive until the body ends, so a sequence continuing on a
//   destroyed object never touches freed memory.
// - An error nobody observes is logged at warning level when the last handle goes away.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace wm {

template <class T = void>
class Task;

namespace detail {

void logUnobservedTaskError(std::exception_ptr error);

// Resumes the waiters of a task that just ended while `keepAlive` is held. Completions nested
// deeper than a few dozen only queue their waiters (with their keepAlive) for the outermost to
// run: a chain of a million awaits ending at once would otherwise overflow the stack.
void resumeContinuations(const std::vector<std::coroutine_handle<>>& waiters,
                         const std::shared_ptr<const void>& keepAlive);

struct TaskStateBase {
    std::exception_ptr error;
    bool done = false;
    bool observed = false;
    std::vector<std::coroutine_handle<>> continuations;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (error && !observed) logUnobservedTaskError(error);
    }

    void complete(const std::shared_ptr<const void>& keepAlive) {
        done = true;
        auto waiting = std::move(continuations);
        continuations.clear();
        resumeContinuations(waiting, keepAlive);
    }
    void rethrowIfFailed() {
        observed = true;
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

struct PromiseBase {
    std::shared_ptr<const void> keepAlive;

    PromiseBase() = default;

    // The coroutine's parameters arrive here; for a member coroutine the first is the object.
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) {
        if constexpr (requires { first.weak_from_this(); })
            keepAlive = std::shared_ptr<const void>(first.weak_from_this().lock());
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
};

template <class Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto state = h.promise().state;
        auto keepAlive = std::move(h.promise().keepAlive);
        h.destroy();
        // Waiters resume after the frame is gone; the kept object is released after them, so a
        // continuation may still use it.
        state->complete(keepAlive);
    }
    void await_resume() noexcept {}
};

template <class T>
struct Promise : PromiseBase {
    using PromiseBase::PromiseBase;
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    Task<T> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        state->value.emplace(std::forward<U>(v));
    }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <>
struct Promise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();

    Task<void> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

} // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    // An empty task counts as completed (with a default value).
    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    bool isCompleted() const { return !state_ || state_->done; }
    bool isFaulted() const { return state_ && state_->done && state_->error; }

    // Fire and forget: the sequence runs on; an error it ends with is logged as a warning.
    void Forget() { state_.reset(); }

    bool await_ready() const noexcept { return isCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const { state_->continuations.push_back(h); }
    T await_resume() const {
        if constexpr (std::is_void_v<T>) {
            if (state_) state_->rethrowIfFailed();
        } else {
            if (!state_) return T{};
            state_->rethrowIfFailed();
            return state_->value ? *state_->value : T{};
        }
    }

    // The result of a completed task (an empty one's is the default). Reading it before the task
    // finished is a mistake that a default would hide: it throws std::logic_error.
    T result() const {
        if (!isCompleted())
            throw std::logic_error("Task::result() read before the task finished: co_await the "
                                   "task, or check isCompleted() first");
        return await_resume();
    }

    static Task completed() { return Task(); }

private:
    friend struct detail::Promise<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(state);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(state);
}
} // namespace detail

// Completes when every task has completed; the first error, if any, is rethrown after that.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... Ts>
Task<> WhenAll(Task<>&& first, Ts&&... rest) {
    std::vector<Task<>> all;
    all.reserve(1 + sizeof...(rest));
    all.push_back(std::move(first));
    (all.push_back(std::move(rest)), ...);
    return WhenAll(std::move(all));
}

} // namespace wm
