#pragma once
// The options screen: the sound, music and voice-over switches and the language panel. A switch
// stores its setting and announces the change; the stored preferences save it.

#include "core/events/event_aggregator.h"
#include "core/events/subscriber.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace wm {

class UiToggle;

class OptionsManager : public Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    static constexpr const char* kObjectName = "OptionsManager";

    Ref<UiToggle> SoundsToggle, MusicToggle, VoiceoverToggle; // each optional
    Ref<GameObject> PanelLanguage;                            // the language panel
    Ref<GameObject> GameScrollPanel; // the page hidden while the language panel is open
    Ref<GameObject> PrivacyPolicy;   // the privacy-policy button, hidden likewise

    void ToggleSound(bool value);
    void ToggleMusic(bool value);
    void ToggleVoiceover(bool value);
    void ShowPanelLanguage();
    void HidePanelLanguage();

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

protected:
    void Start() override;

private:
    void listenTo(const Ref<UiToggle>& toggle, void (OptionsManager::*handler)(bool));
    void showSettings() const;
    void announce(const char* setting) const;
    void showLanguagePanel(bool show) const;
};

} // namespace wm
