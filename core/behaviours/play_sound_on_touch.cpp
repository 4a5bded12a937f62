/*
 * Plays one sound for a tap on this object. The handler starts react() without waiting for it, so
 * the other listeners of the touch are not held up until the sound ends. Listening lasts from
 * OnEnable to OnDisable.
 */
#include "core/behaviours/play_sound_on_touch.h"

#include "core/input/touch_inspector.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(PlaySoundOnTouch, [](auto& t) { t.field("Sound", &PlaySoundOnTouch::Sound); })

void PlaySoundOnTouch::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &PlaySoundOnTouch::TouchInspector_OnTouch);
}

void PlaySoundOnTouch::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void PlaySoundOnTouch::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.WasOnlyClicked(transform())) react().Forget();
}

Task<> PlaySoundOnTouch::react() {
    co_await _soundManager.PlayOnce(Sound, destroyCancellationToken());
}

} // namespace wm
