/*
 * Shows and hides scene objects through their active state. Hiding by path affects only what is
 * open now, while the lookup by name reaches inactive objects too.
 */
#include "shell/navigation/menu_screens.h"

#include "core/helpers/nimbus_helper.h"
#include "platform/objects/game_object.h"

namespace wm {

GameObject* MenuScreens::activeAt(const std::string& path) {
    if (path.empty()) return nullptr;
    return GameObject::find(path);
}

bool MenuScreens::hideOpen(const std::vector<std::string>& paths) {
    bool any = false;
    for (const auto& path : paths)
        if (auto* screen = activeAt(path)) {
            // The loop goes on after a hit, so two open screens both close in one call.
            screen->setActive(false);
            any = true;
        }
    return any;
}

bool MenuScreens::show(const std::string& name) {
    auto* screen = NimbusHelper::FindInActiveObjectByName(name);
    if (!alive(screen)) return false;
    screen->setActive(true);
    return true;
}

bool MenuScreens::hide(const std::string& name) {
    auto* screen = NimbusHelper::FindInActiveObjectByName(name);
    if (!alive(screen)) return false;
    screen->setActive(false);
    return true;
}

} // namespace wm
