#pragma once
// The one listener list of the engine and the game: touch events, swipe events and UI events
// (a button's click, a toggle's value) alike. Handlers are raised synchronously, in the order
// they subscribed. Subscribing and
// unsubscribing swap the whole list atomically, so either may happen at any moment, also from
// inside a handler; a raise already under way still calls the list it started with.
// A member handler of a component is skipped once its component is destroyed or freed, so a
// forgotten unsubscribe never calls into a dead object. A handler's exception is logged, and the
// other handlers still run. The list starts with a handler that does nothing.

#include "platform/core/log.h"
#include "platform/objects/component.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace wm {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Returns the id to unsubscribe with (never 0).
    int subscribe(Handler handler) { return add(std::move(handler), {}, nullptr); }
    // A handler that runs only while `owner` lives (it may capture `this` safely).
    int subscribe(const Component& owner, Handler handler) {
        return add(std::move(handler), std::weak_ptr<const void>(owner.weak_from_this()), &owner);
    }

    template <class T, class M>
    int subscribe(T* object, M method) {
        std::weak_ptr<const void> weak;
        const Component* component = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            weak = std::weak_ptr<const void>(object->weak_from_this());
            component = object;
        }
        return add([object, method](Args... args) { (object->*method)(args...); }, std::move(weak),
                   component);
    }

    void unsubscribe(int id) {
        if (id == 0) return;
        auto& list = state_->list;
        auto old = list.load();
        for (;;) {
            auto next = std::make_shared<Entries>(*old);
            std::erase_if(*next, [&](const Entry& e) { return e.id == id; });
            if (list.compare_exchange_weak(old, std::move(next))) return;
        }
    }

    void raise(Args... args) const {
        auto snapshot = state_->list.load();
        for (auto& e : *snapshot) {
            if (e.guarded && (e.owner.expired() || (e.component && e.component->isDestroyed())))
                continue;
            std::shared_ptr<const void> keep = e.owner.lock();
            try {
                e.handler(args...);
            } catch (const std::exception& ex) {
                Log::error("an event handler failed: {}", ex.what());
            }
        }
    }

    // Subscribed handlers, the built-in empty one excluded.
    std::size_t subscriberCount() const { return state_->list.load()->size() - 1; }

private:
    struct Entry {
        int id;
        Handler handler;
        std::weak_ptr<const void> owner;
        const Component* component = nullptr;
        bool guarded = false;
    };
    using Entries = std::vector<Entry>;
    struct State {
        std::atomic<std::shared_ptr<const Entries>> list{
            std::make_shared<const Entries>(Entries{Entry{0, [](Args...) {}, {}, nullptr, false}})};
        std::atomic<int> nextId{1};
    };

    int add(Handler handler, std::weak_ptr<const void> owner, const Component* component) {
        int id = state_->nextId++;
        bool guarded = !owner.expired();
        auto& list = state_->list;
        auto old = list.load();
        for (;;) {
            auto next = std::make_shared<Entries>(*old);
            next->push_back(Entry{id, handler, owner, component, guarded});
            if (list.compare_exchange_weak(old, std::move(next))) return id;
        }
    }

    std::shared_ptr<State> state_;
};

} // namespace wm
