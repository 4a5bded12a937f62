/*
 * Compares the current language with the wanted one at start and on each update, and sets its own
 * object's active state to match.
 */
#include "shell/options/show_only_for_particular_language.h"

#include "core/settings/global_settings.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void ShowOnlyForParticularLanguage::apply() {
    const auto& current = GlobalSettings::CurrentLanguage;
    // With no current language the object is hidden.
    gameObject().setActive(current && *current == Language);
}

WM_REGISTER_COMPONENT(ShowOnlyForParticularLanguage, [](auto& t) {
    t.field("Language", &ShowOnlyForParticularLanguage::Language);
})

} // namespace wm
