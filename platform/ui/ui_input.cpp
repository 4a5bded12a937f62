/*
 * Answers both questions through the current UI system; without one, the answer is no.
 */
#include "platform/ui/ui_input.h"

#include "platform/ui/ui_system.h"

namespace wm {

bool UiInput::isPointerOverUi(Vec2 pixels) {
    auto* ui = UiSystem::current();
    return ui && bool(ui->raycast(pixels));
}

bool UiInput::isPointerCapturedByUi(int pointerId) {
    auto* ui = UiSystem::current();
    return ui && ui->pointers().isCaptured(pointerId);
}

} // namespace wm
