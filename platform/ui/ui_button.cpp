/*
 * Registers the button's scene fields and runs a click: it records a trace entry, then raises the
 * signal for code, then invokes the calls from scene data.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/trace.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(UiButton, [](auto& t) {
    t.field("interactable", &UiButton::interactable);
    t.field("targetGraphic", &UiButton::targetGraphic);
    t.field("normalColor", &UiButton::normalColor);
    t.field("pressedColor", &UiButton::pressedColor);
    t.field("disabledColor", &UiButton::disabledColor);
    t.field("onClick", &UiButton::onClickCalls);
})

void UiButton::onClicked() {
    Trace::record("ui_click", {{"object", gameObject().path()}});
    auto keepAlive = weak_from_this().lock(); // a listener may destroy us
    onClick.raise();
    // Loops over a copy, so a call may change onClickCalls; a click has no value to pass.
    for (const auto& call : std::vector(onClickCalls))
        call.invoke(nullptr);
}

} // namespace wm
