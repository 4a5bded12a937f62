#include "shell/options/localized_text.h"

#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/core/log.h"
#include "platform/localization/localization.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_text.h"

namespace wm {

void LocalizedText::Start() {
    Events::EventAggregator::Instance().SubscribeEvent(this);
    Refresh();
}

void LocalizedText::OnEventHandler(const Events::GlobalSettingsChanged&) {
    Refresh();
}

// The game's language decides, also for a language the localization package was not switched
// to; without one the package's own language does.
void LocalizedText::Refresh() {
    auto* text = gameObject().getComponent<UiText>();
    if (!text) {
        Log::warning("{}: LocalizedText needs a UiText on its object", gameObject().path());
        return;
    }
    auto language = LanguageNames::Name(GlobalSettings::CurrentLanguage);
    text->text = language.empty() ? Localization::text(Key) : Localization::text(Key, language);
}

WM_REGISTER_COMPONENT(LocalizedText, [](auto& t) { t.field("Key", &LocalizedText::Key); })

} // namespace wm
