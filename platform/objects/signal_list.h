#pragma once
// The handler list behind every Signal, whatever its arguments: one copy of the list code for
// the sixty-odd kinds of signal. Adding and removing swap the whole list atomically; a handler is
// kept type-erased and only Signal<Args...> knows how to call it.

#include <atomic>
#include <exception>
#include <memory>
#include <vector>

namespace wm {

class Component;

class SignalList {
public:
    struct Entry {
        int id;
        std::shared_ptr<const void> handler;
        std::weak_ptr<const void> owner;
        const Component* component = nullptr;
        bool guarded = false;
    };
    using Entries = std::vector<Entry>;

    // The list starts with `first` under id 0.
    explicit SignalList(std::shared_ptr<const void> first);

    // The new entry's id (never 0). A live `owner` guards the handler.
    int add(std::shared_ptr<const void> handler, const std::weak_ptr<const void>& owner,
            const Component* component);
    void remove(int id);
    std::shared_ptr<const Entries> snapshot() const { return state_->list.load(); }

    // Whether a guarded handler's owner is gone or its component destroyed.
    static bool skipped(const Entry& e);
    static void reportFailure(const std::exception& e);

private:
    struct State {
        std::atomic<std::shared_ptr<const Entries>> list;
        std::atomic<int> nextId{1};
    };
    std::shared_ptr<State> state_;
};

} // namespace wm
