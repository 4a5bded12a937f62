/*
 * Holds an on/off value, keeps a linked object's active state in step with it and notifies on
 * change. Clicks go through setIsOn, which ignores an equal value; Awake and setIsOnWithoutNotify
 * update the linked object silently.
 */
#include "platform/ui/ui_toggle.h"

#include "platform/core/trace.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(UiToggle, [](auto& t) {
    t.field("interactable", &UiToggle::interactable);
    t.field("targetGraphic", &UiToggle::targetGraphic);
    t.field("normalColor", &UiToggle::normalColor);
    t.field("pressedColor", &UiToggle::pressedColor);
    t.field("disabledColor", &UiToggle::disabledColor);
    t.field("isOn", &UiToggle::isOn);
    t.field("graphic", &UiToggle::graphic);
    t.field("onValueChanged", &UiToggle::onValueChangedCalls);
})

void UiToggle::Awake() {
    showGraphic();
}

void UiToggle::showGraphic() {
    if (auto g = graphic.lock(); g && !g->isDestroyed()) g->setActive(isOn);
}

void UiToggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    showGraphic();
}

void UiToggle::setIsOn(bool on) {
    if (on == isOn) return;
    // The state changes first, so listeners already see the new isOn and graphic.
    setIsOnWithoutNotify(on);
    Trace::record("ui_toggle", {{"object", gameObject().path()}, {"isOn", on}});
    auto keepAlive = weak_from_this().lock(); // a listener may destroy us
    onValueChanged.raise(on);
    // Loops over a copy, since a call may change the list.
    for (const auto& call : std::vector(onValueChangedCalls))
        call.invoke(on);
}

void UiToggle::onClicked() {
    setIsOn(!isOn);
}

} // namespace wm
