#pragma once
// In the scene selector: coming back from a game scene asks for an interstitial, from the
// network in use, when the remote switch allows it. Coming from the menu asks for none.

#include "core/events/event_aggregator.h"
#include "platform/objects/component.h"

namespace wm {

class InterstitalAdController : public Component {
public:
    InterstitalAdController() : _eventAggregator(Events::EventAggregator::Instance()) {}

protected:
    void Start() override;

private:
    Events::EventAggregator& _eventAggregator;
};

} // namespace wm
