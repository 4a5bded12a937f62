#pragma once
// A UI event (a click, a toggle's new value, a scroll position) and the code listening to it.
// Listeners run in the order added; adding or removing listeners while the event runs takes
// effect from the next run. A listener added with its owner is skipped once the owner has been
// destroyed, so a handler capturing `this` never runs on a dead component.

#include "platform/objects/component.h"

#include <functional>
#include <memory>
#include <vector>

namespace wm {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for remove().
    int add(Handler handler) { return insert(std::move(handler), {}, false); }
    int add(const Component& owner, Handler handler) {
        return insert(std::move(handler), owner.weak_from_this(), true);
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void removeAll() { listeners_.clear(); }
    std::size_t count() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (l.owned) {
                auto owner = l.owner.lock();
                if (!owner || owner->isDestroyed()) continue;
            }
            l.handler(args...);
        }
    }

private:
    struct Listener {
        int id;
        Handler handler;
        std::weak_ptr<const Component> owner;
        bool owned;
    };
    int insert(Handler h, std::weak_ptr<const Component> owner, bool owned) {
        listeners_.push_back({++lastId_, std::move(h), std::move(owner), owned});
        return lastId_;
    }

    std::vector<Listener> listeners_;
    int lastId_ = 0;
};

} // namespace wm
