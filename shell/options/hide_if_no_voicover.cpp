/*
 * Sets its direct children active or inactive from the current language. It asks again on every
 * Update, so a language change takes effect without an event.
 */
#include "shell/options/hide_if_no_voicover.h"

#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void HideIfNoVoicover::Update() {
    bool show = LanguageNames::HasVoiceover(LanguageNames::Name(GlobalSettings::CurrentLanguage));
    for (const auto& child : gameObject().children())
        child->setActive(show);
}

WM_REGISTER_COMPONENT_NO_FIELDS(HideIfNoVoicover)

} // namespace wm
