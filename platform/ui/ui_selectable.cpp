/*
 * Runs clicks only while interactable and tints the target graphic in LateUpdate, where disabled
 * takes precedence over pressed.
 */
#include "platform/ui/ui_selectable.h"

#include "platform/objects/game_object.h"

namespace wm {

void UiSelectable::click() {
    if (isInteractable()) onClicked();
}

UiGraphic* UiSelectable::graphic() const {
    if (auto* g = targetGraphic.get()) return g;
    return gameObject().getComponent<UiGraphic>();
}

void UiSelectable::LateUpdate() {
    if (auto* g = graphic())
        g->setStateTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

// Without the reset, a press held at this moment would still read as pressed after re-enabling.
void UiSelectable::OnDisable() {
    pressed_ = false;
    if (auto* g = graphic()) g->setStateTint(Color::white());
}

} // namespace wm
