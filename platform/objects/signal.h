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
#include "platform/objects/signal_list.h"

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace wm {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : list_(emptyHandler()) {}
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

    void unsubscribe(int id) { list_.remove(id); }

    void raise(Args... args) const {
        auto snapshot = list_.snapshot();
        for (auto& e : *snapshot) {
            if (SignalList::skipped(e)) continue;
            std::shared_ptr<const void> keep = e.owner.lock();
            try {
                (*static_cast<const Handler*>(e.handler.get()))(args...);
            } catch (const std::exception& ex) {
                SignalList::reportFailure(ex);
            }
        }
    }

    // Subscribed handlers, the built-in empty one excluded.
    std::size_t subscriberCount() const { return list_.snapshot()->size() - 1; }

private:
    static std::shared_ptr<const void> emptyHandler() {
        static const auto empty = std::make_shared<const Handler>([](Args...) {});
        return empty;
    }
    int add(Handler handler, const std::weak_ptr<const void>& owner, const Component* component) {
        return list_.add(std::make_shared<const Handler>(std::move(handler)), owner, component);
    }

    SignalList list_;
};

} // namespace wm
