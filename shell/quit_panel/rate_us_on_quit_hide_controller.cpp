/*
 * Shows or hides its own object according to what UserBehavior answers each time apply runs.
 */
#include "shell/quit_panel/rate_us_on_quit_hide_controller.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "shell/usage/user_behavior.h"

namespace wm {

void RateUsOnQuitHideController::apply() {
    gameObject().setActive(UserBehavior::ShowRateUsOnQuit());
}

WM_REGISTER_COMPONENT_NO_FIELDS(RateUsOnQuitHideController)

} // namespace wm
