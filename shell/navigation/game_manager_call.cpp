/*
 * Connects a button to a GameManager operation chosen by a string. Start checks the name and
 * subscribes to the click; Invoke looks up the manager afresh each time and runs the operation
 * through the component registry.
 */
#include "shell/navigation/game_manager_call.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_button.h"
#include "shell/navigation/game_manager.h"

namespace wm {

void GameManagerCall::Start() {
    auto& registry = ComponentRegistry::instance();
    const auto* type = registry.find("GameManager");
    // Reports a misspelled operation when the scene starts instead of at the first click. It does
    // not return, so the button is wired all the same.
    if (!type || !registry.findMethod(*type, Operation))
        Log::warning("{}: GameManager has no operation '{}'", gameObject().path(), Operation);
    auto* button = gameObject().getComponent<UiButton>();
    if (!button) {
        Log::warning("{}: GameManagerCall needs a UiButton on its object", gameObject().path());
        return;
    }
    button->onClick.subscribe(*this, [this] { Invoke(); });
}

bool GameManagerCall::Invoke() const {
    auto* manager = GameManager::InScene();
    if (!manager) {
        Log::warning("{}: no GameManager in this scene for '{}'", gameObject().path(), Operation);
        return false;
    }
    return ComponentRegistry::instance().invoke(*manager, Operation, Argument);
}

WM_REGISTER_COMPONENT(GameManagerCall, [](auto& t) {
    t.field("Operation", &GameManagerCall::Operation);
    t.field("Argument", &GameManagerCall::Argument);
})

} // namespace wm
