/*
 * Hooks up the two answers of the quit panel at start: one ends the application, the other goes to
 * ClosePanel. Either button may be missing and is then skipped.
 */
#include "shell/quit_panel/quit_panel_manager.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_button.h"

namespace wm {

void QuitPanelManager::Start() {
    if (auto yes = ButtonYes.lock())
        yes->onClick.subscribe(*this, [] {
            Log::info("quit panel: leaving the game");
            Application::quit();
        });
    if (auto no = ButtonNo.lock()) no->onClick.subscribe(*this, [this] { ClosePanel(); });
}

// Hides the parent, which holds the whole panel; without a parent the component's own object is
// hidden instead.
void QuitPanelManager::ClosePanel() {
    GameObject* panel = gameObject().parent();
    (panel ? panel : &gameObject())->setActive(false);
}

WM_REGISTER_COMPONENT(QuitPanelManager, [](auto& t) {
    t.field("ButtonYes", &QuitPanelManager::ButtonYes);
    t.field("ButtonNo", &QuitPanelManager::ButtonNo);
    t.method("ClosePanel", &QuitPanelManager::ClosePanel);
})

} // namespace wm
