/*
 * Subscribes once, in Awake, to the buttons and toggles below its game object and plays one sound
 * per press or change. Controls added after that stay silent.
 */
#include "shell/ui_sounds/click_sound_for_buttons.h"

#include "core/settings/global_settings.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_toggle.h"

namespace wm {

void ClickSoundForButtons::Awake() {
    for (auto* button : gameObject().getComponentsInChildren<UiButton>(true)) {
        button->onClick.subscribe(*this, [this] { click(); });
        ++_attached;
    }
    for (auto* toggle : gameObject().getComponentsInChildren<UiToggle>(true)) {
        // The new value is ignored, so switching on and off sound alike.
        toggle->onValueChanged.subscribe(*this, [this](bool) { click(); });
        ++_attached;
    }
}

void ClickSoundForButtons::click() {
    // Checked at each press, so a lock that changes while the screen is open takes effect at once.
    if (SilentWhileLocked && GlobalSettings::IsLockActive) return;
    _soundManager.PlayOnce(Sound, destroyCancellationToken(), Volume).Forget();
}

WM_REGISTER_COMPONENT(ClickSoundForButtons, [](auto& t) {
    t.field("Sound", &ClickSoundForButtons::Sound);
    t.field("Volume", &ClickSoundForButtons::Volume);
    t.field("SilentWhileLocked", &ClickSoundForButtons::SilentWhileLocked);
})

} // namespace wm
