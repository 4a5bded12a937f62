#pragma once
// An adult's text (options, gate, quit panel) in the current language: the UI text on the same
// object shows the text table's entry for Key, again after every change of settings.

#include "core/events/event_aggregator.h"
#include "core/events/subscriber.h"
#include "platform/objects/component.h"

#include <string>

namespace wm {

class LocalizedText : public Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    std::string Key; // "options.music"

    void Refresh();
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

protected:
    void Start() override;
};

} // namespace wm
