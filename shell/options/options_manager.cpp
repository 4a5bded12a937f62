/*
 * Connects the three option switches to the global settings, and swaps the options page with the
 * language panel. A flipped switch reaches its Toggle method through listenTo, which stores the
 * value and then publishes an event. That event also comes back to this component, where
 * OnEventHandler ignores it unless it is marked as coming from the loaded preferences. The
 * language panel calls HidePanelLanguage when a choice has been made.
 */
#include "shell/options/options_manager.h"

#include "core/settings/global_settings.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_toggle.h"

namespace wm {

namespace {
// Setting the switch without notifying keeps a mere display of the stored value from running the
// Toggle handlers and announcing a change nobody made.
void show(const Ref<UiToggle>& toggle, bool on) {
    if (auto t = toggle.lock()) t->setIsOnWithoutNotify(on);
}
void setActive(const Ref<GameObject>& object, bool active) {
    if (auto o = object.lock()) o->setActive(active);
}
} // namespace

void OptionsManager::Start() {
    Events::EventAggregator::Instance().SubscribeEvent(this);
    listenTo(SoundsToggle, &OptionsManager::ToggleSound);
    listenTo(MusicToggle, &OptionsManager::ToggleMusic);
    listenTo(VoiceoverToggle, &OptionsManager::ToggleVoiceover);
    showSettings();
}

// One helper serves all three switches by taking the handler as a member pointer; a switch that is
// not set is skipped.
void OptionsManager::listenTo(const Ref<UiToggle>& toggle, void (OptionsManager::*handler)(bool)) {
    if (auto t = toggle.lock())
        t->onValueChanged.subscribe(*this, [this, handler](bool on) { (this->*handler)(on); });
}

void OptionsManager::showSettings() const {
    show(SoundsToggle, GlobalSettings::SoundOn);
    show(MusicToggle, GlobalSettings::MusicOn);
    show(VoiceoverToggle, GlobalSettings::VoiceoverOn);
}

// Only the loaded preferences refresh the switches: the voice-over change that follows a
// language change is deliberately not shown while the screen stays open.
void OptionsManager::OnEventHandler(const Events::GlobalSettingsChanged& e) {
    if (e.FromSettings) showSettings();
}

void OptionsManager::announce(const char* setting) const {
    // The false marks a change made on this screen, as opposed to loaded preferences, so
    // showSettings does not run in response.
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, setting));
}

void OptionsManager::ToggleSound(bool value) {
    // Stored before the announcement, so that a listener reading GlobalSettings finds the new
    // value. The other two switches keep the same order.
    GlobalSettings::SoundOn = value;
    announce("SoundOn");
}

void OptionsManager::ToggleMusic(bool value) {
    GlobalSettings::MusicOn = value;
    announce("MusicOn");
}

void OptionsManager::ToggleVoiceover(bool value) {
    GlobalSettings::VoiceoverOn = value;
    announce("VoiceoverOn");
}

// The page and the privacy-policy button always get the opposite state of the panel, so the two
// views are not shown together.
void OptionsManager::showLanguagePanel(bool show) const {
    setActive(PanelLanguage, show);
    setActive(GameScrollPanel, !show);
    setActive(PrivacyPolicy, !show);
}

void OptionsManager::ShowPanelLanguage() {
    showLanguagePanel(true);
}
void OptionsManager::HidePanelLanguage() {
    showLanguagePanel(false);
}

WM_REGISTER_COMPONENT(OptionsManager, [](auto& t) {
    t.field("SoundsToggle", &OptionsManager::SoundsToggle);
    t.field("MusicToggle", &OptionsManager::MusicToggle);
    t.field("VoiceoverToggle", &OptionsManager::VoiceoverToggle);
    t.field("PanelLanguage", &OptionsManager::PanelLanguage);
    t.field("GameScrollPanel", &OptionsManager::GameScrollPanel);
    t.field("PrivacyPolicy", &OptionsManager::PrivacyPolicy);
    t.method("ShowPanelLanguage", &OptionsManager::ShowPanelLanguage);
    t.method("HidePanelLanguage", &OptionsManager::HidePanelLanguage);
})

} // namespace wm
