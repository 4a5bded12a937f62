/*
 * Hides a named panel at scene start, then shows it only if the scene, the setting and a static
 * flag all agree; being static, the flag outlives the component.
 */
#include "shell/options/for_russian_controller.h"

#include "core/helpers/nimbus_helper.h"
#include "core/settings/global_settings.h"
#include "platform/core/process_state.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "services/remote_config/firebase_service.h"
#include "shell/navigation/game_manager.h"

namespace wm {

void ForRussianController::Start() {
    auto* panel = NimbusHelper::FindInActiveObjectByName(kPanel);
    if (!panel) return;
    panel->setActive(false);
    bool onMenu = Runtime::current().scenes().activeSceneName() == GameManager::kMenu;
    if (!onMenu || !GlobalSettings::ShowForRussians || _wasShown) return;
    panel->setActive(true);
    // Set only once the panel really shows, so a visit with the setting off does not use up the
    // one showing.
    _wasShown = true;
    FirebaseService::TrackEvent(GACategories::Game, "ForR_Clicked");
}

WM_REGISTER_COMPONENT_NO_FIELDS(ForRussianController)

WM_PROCESS_STATE_RESET(ForRussianController, [] { ForRussianController::ResetWasShown(); })

} // namespace wm
