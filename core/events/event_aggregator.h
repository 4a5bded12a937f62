#pragma once
// The one channel between subsystems that do not know each other. Delivery is synchronous, on
// the publisher's thread, to the live subscribers of the message type, the one registered last
// first. Subscribers are held weakly: the aggregator never keeps one alive, and drops the ones
// it finds gone (freed, or a destroyed component) when it next publishes to their list.

#include "core/events/messages.h"
#include "core/events/subscriber.h"
#include "platform/core/trace.h"
#include "platform/objects/component.h"

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace wm::Events {

class IEventAggregator {
public:
    virtual ~IEventAggregator() = default;
};

class EventAggregator : public IEventAggregator {
public:
    static EventAggregator& Instance();
    // A fresh, empty aggregator becomes the shared one.
    static EventAggregator& NewInstance();

    // Registers for every message type whose ISubscriber<X> the class implements. Subscribing
    // twice delivers twice.
    template <class S>
    void SubscribeEvent(const std::shared_ptr<S>& subscriber) {
        if (!subscriber) return;
        std::lock_guard lock(_lockSubscriberDictionary);
        Entry proto = makeEntry(subscriber);
        forEachMessage<S>([&]<class X>() {
            Entry e = proto;
            e.subscriber = static_cast<ISubscriber<X>*>(subscriber.get());
            _eventSubscribers[typeid(ISubscriber<X>)].push_back(e);
        });
    }
    // For components, which are always shared.
    template <class S>
    requires std::is_base_of_v<Component, S>
    void SubscribeEvent(S* component) {
        if (!component) return;
        auto shared = std::static_pointer_cast<S>(component->weak_from_this().lock());
        if (shared) SubscribeEvent(shared);
    }

    // Removes, from each list of the class's message types, every live subscriber of the same
    // class (all objects of that class at once).
    template <class S>
    void UnsubscribeEvent(S* subscriber) {
        if (!subscriber) return;
        std::lock_guard lock(_lockSubscriberDictionary);
        forEachMessage<S>([&]<class X>() {
            auto it = _eventSubscribers.find(typeid(ISubscriber<X>));
            if (it == _eventSubscribers.end()) return;
            std::erase_if(it->second, [&](const Entry& e) {
                return e.cls == std::type_index(typeid(*subscriber)) && e.exists();
            });
        });
    }

    template <class X>
    void PublishEvent(const X& eventToPublish) {
        // The trace's JSON costs more than the delivery; only build it when a trace is open.
        if (Trace::enabled()) Trace::record("message", {{"type", X::kName}});
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(_lockSubscriberDictionary);
            auto& list = _eventSubscribers[typeid(ISubscriber<X>)];
            snapshot.assign(list.rbegin(), list.rend());
        }
        std::vector<const void*> dead;
        for (auto& e : snapshot) {
            auto keep = e.ref.lock();
            if (!keep || !e.exists()) {
                dead.push_back(e.identity);
                continue;
            }
            static_cast<ISubscriber<X>*>(e.subscriber)->OnEventHandler(eventToPublish);
        }
        if (dead.empty()) return;
        std::lock_guard lock(_lockSubscriberDictionary);
        auto& list = _eventSubscribers[typeid(ISubscriber<X>)];
        std::erase_if(list, [&](const Entry& e) {
            return !e.exists() && std::find(dead.begin(), dead.end(), e.identity) != dead.end();
        });
    }

    // Registered entries for message X, alive or not (tests and diagnostics).
    template <class X>
    std::size_t SubscriptionCount() {
        std::lock_guard lock(_lockSubscriberDictionary);
        return _eventSubscribers[typeid(ISubscriber<X>)].size();
    }

private:
    struct Entry {
        std::weak_ptr<const void> ref;
        const void* identity = nullptr;
        void* subscriber = nullptr; // ISubscriber<X>* of the list it sits in
        std::type_index cls{typeid(void)};
        const Component* component = nullptr; // destroyed components count as gone
        bool exists() const {
            if (ref.expired()) return false;
            return !component || !component->isDestroyed();
        }
    };

    template <class S>
    static Entry makeEntry(const std::shared_ptr<S>& s) {
        Entry e;
        e.ref = std::shared_ptr<const void>(s);
        e.identity = s.get();
        e.cls = typeid(*s);
        if constexpr (std::is_base_of_v<Component, S>) e.component = s.get();
        return e;
    }

    template <class S, class F>
    static void forEachMessage(F&& f) {
        [&]<class... X>(std::tuple<X...>*) {
            (
                [&] {
                    if constexpr (std::is_base_of_v<ISubscriber<X>, S>) f.template operator()<X>();
                }(),
                ...);
        }(static_cast<AllMessages*>(nullptr));
    }

    std::map<std::type_index, std::vector<Entry>> _eventSubscribers;
    std::recursive_mutex _lockSubscriberDictionary;
    static std::unique_ptr<EventAggregator> _instance;
};

} // namespace wm::Events
