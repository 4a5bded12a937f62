/*
 * Turns a click on a language button into a change of the game's language. Start collects the
 * marks and hooks up the buttons, then passes the stored language through ChangeLanguage with no
 * event and no closing. Clicks take the same path with both switched on, and end in the
 * OptionsManager, which hides the panel.
 */
#include "shell/options/language_panel_controller.h"

#include "core/events/event_aggregator.h"
#include "core/helpers/nimbus_helper.h"
#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/core/log.h"
#include "platform/localization/localization.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_button.h"
#include "shell/options/language_text.h"
#include "shell/options/options_manager.h"

namespace wm {

void LanguagePanelController::Start() {
    findButtons();
    ChangeLanguage(LanguageNames::Name(GlobalSettings::CurrentLanguage), false, false);
}

void LanguagePanelController::findButtons() {
    _marks.clear();
    for (const auto& [name, language] : EnumNames<LanguageEnum>::values()) {
        auto* mark = transform().find(name + "Button/Mark");
        if (!mark) continue;
        // Kept before the button check, so a mark whose parent has no UiButton can still be
        // ticked.
        _marks.emplace_back(&mark->gameObject());
        GameObject* buttonObject = mark->gameObject().parent();
        auto* button = buttonObject->getComponent<UiButton>();
        if (!button) continue;
        button->onClick.subscribe(*this, [this, buttonName = buttonObject->name()] {
            ChangeLanguage(buttonName, true, true);
        });
    }
}

void LanguagePanelController::ChangeLanguage(const std::string& name, bool raiseEvent,
                                             bool closePanel) {
    std::string language = LanguageText::Lower(LanguageText::WithoutButton(name));
    // "CzechButton" has become "czech" by now. The setting is stored before the event goes out
    // because listeners such as LocalizedText read it from GlobalSettings.
    GlobalSettings::CurrentLanguage = LanguageText::FirstContaining(language);
    if (Localization::hasLanguage(language)) Localization::setCurrentLanguage(language);
    if (raiseEvent)
        Events::EventAggregator::Instance().PublishEvent(
            Events::GlobalSettingsChanged(false, "CurrentLanguage"));
    // The unaltered name is passed on because tick compares with case: "Czech" and "CzechButton"
    // both occur in "CzechButton", "czech" does not.
    tick(name);
    // The qualifier is needed because the parameter hides the method of the same name.
    if (closePanel) LanguagePanelController::closePanel();
}

void LanguagePanelController::tick(const std::string& name) const {
    // All marks go off first, so at most one is on afterwards, and none if no button name matches.
    for (const auto& mark : _marks)
        if (auto m = mark.lock()) m->setActive(false);
    for (const auto& mark : _marks) {
        auto m = mark.lock();
        if (m && m->parent() && m->parent()->name().find(name) != std::string::npos) {
            m->setActive(true);
            return;
        }
    }
}

void LanguagePanelController::closePanel() {
    auto* object = NimbusHelper::FindInActiveObjectByName(OptionsManager::kObjectName);
    auto* options = object ? object->getComponent<OptionsManager>() : nullptr;
    if (!options) {
        Log::warning("language panel: no {} to close it", OptionsManager::kObjectName);
        return;
    }
    // Going through the manager also brings back the page and the privacy-policy button.
    options->HidePanelLanguage();
}

WM_REGISTER_COMPONENT_NO_FIELDS(LanguagePanelController)

} // namespace wm
