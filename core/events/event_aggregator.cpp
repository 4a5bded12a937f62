/*
 * Holds the shared aggregator, made on first use. NewInstance() destroys the previous one with its
 * subscriptions, so a reference from Instance() must not be kept across a reset.
 */
#include "core/events/event_aggregator.h"

#include "platform/core/process_state.h"

namespace wm::Events {

std::unique_ptr<EventAggregator> EventAggregator::_instance;

EventAggregator& EventAggregator::Instance() {
    if (!_instance) _instance = std::make_unique<EventAggregator>();
    return *_instance;
}

EventAggregator& EventAggregator::NewInstance() {
    _instance = std::make_unique<EventAggregator>();
    return *_instance;
}

WM_PROCESS_STATE_RESET(EventAggregator, [] { EventAggregator::NewInstance(); })

} // namespace wm::Events
