#pragma once
// Subscribes to every message type and keeps what was published, in order.

#include "core/events/event_aggregator.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace wm::test {

class MessageRecorder;

namespace detail {
template <class X>
class RecordingSubscriber : public Events::ISubscriber<X> {
public:
    std::vector<X> received;

protected:
    virtual void note(const char* name) = 0;

private:
    void OnEventHandler(const X& e) override {
        received.push_back(e);
        note(X::kName);
    }
};

template <class Tuple>
class RecorderOf;
template <class... X>
class RecorderOf<std::tuple<X...>> : public RecordingSubscriber<X>... {};
} // namespace detail

class MessageRecorder : public detail::RecorderOf<Events::AllMessages> {
public:
    // Names of every message received, in order of delivery.
    const std::vector<std::string>& names() const { return names_; }
    template <class X>
    const std::vector<X>& of() const {
        return static_cast<const detail::RecordingSubscriber<X>&>(*this).received;
    }
    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (auto& m : names_)
            n += m == name;
        return n;
    }

    // A recorder subscribed to the shared aggregator.
    static std::shared_ptr<MessageRecorder> subscribed() {
        auto r = std::make_shared<MessageRecorder>();
        Events::EventAggregator::Instance().SubscribeEvent(r);
        return r;
    }

private:
    void note(const char* name) override { names_.emplace_back(name); }
    std::vector<std::string> names_;
};

} // namespace wm::test
