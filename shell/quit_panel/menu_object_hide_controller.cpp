/*
 * Decides once, at start, whether its own object is active.
 */
#include "shell/quit_panel/menu_object_hide_controller.h"

#include "core/settings/global_settings.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void MenuObjectHideController::Start() {
    // The comparison is strict: with ShowAfterRunCnt at 3, a run count of 3 hides the object and 4
    // shows it.
    gameObject().setActive(ShowAfterRunCnt < GlobalSettings::RunCntValue);
}

WM_REGISTER_COMPONENT(MenuObjectHideController, [](auto& t) {
    t.field("ShowAfterRunCnt", &MenuObjectHideController::ShowAfterRunCnt);
})

} // namespace wm
