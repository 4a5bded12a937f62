/*
 * Runs a reaction beside the frame loop: the OnTouch handler filters the touch, then react()
 * switches the animator, waits for the sound and switches back. The handler is subscribed from
 * OnEnable to OnDisable, so a disabled object starts no reaction.
 */
#include "core/behaviours/play_sound_and_anim_on_touch.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(PlaySoundAndAnimOnTouch, [](auto& t) {
    t.field("Sound", &PlaySoundAndAnimOnTouch::Sound);
    t.field("AnimationName", &PlaySoundAndAnimOnTouch::AnimationName);
    t.field("NonAnimationName", &PlaySoundAndAnimOnTouch::NonAnimationName);
})

void PlaySoundAndAnimOnTouch::Awake() {
    _animator = Ref<Animator>(gameObject().getComponent<Animator>());
}

void PlaySoundAndAnimOnTouch::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &PlaySoundAndAnimOnTouch::TouchInspector_OnTouch);
}

void PlaySoundAndAnimOnTouch::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void PlaySoundAndAnimOnTouch::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.WasOnlyClicked(transform())) react().Forget();
}

Task<> PlaySoundAndAnimOnTouch::react() {
    playState(AnimationName);
    // The wait sets how long the reaction state lasts; there is no separate animation timer.
    co_await _soundManager.PlayOnce(Sound, destroyCancellationToken());
    playState(NonAnimationName);
}

void PlaySoundAndAnimOnTouch::playState(const std::string& state) {
    // When the reference no longer resolves to an animator, the state change is skipped.
    if (auto animator = _animator.lock()) animator->Play(state);
}

} // namespace wm
