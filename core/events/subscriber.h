#pragma once

namespace wm::Events {

// Implemented once per message type a class receives.
template <class TEventType>
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    virtual void OnEventHandler(const TEventType& e) = 0;
};

} // namespace wm::Events
