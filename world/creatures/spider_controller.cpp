/*
 * Plays one animation and one sound for a click, as a coroutine that ignores further clicks until
 * both have finished. The touch subscription lasts as long as the component is enabled, and the
 * animator is looked up once at the start.
 */
#include "world/creatures/spider_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SpiderController,
                      [](auto& t) { t.field("OnClickSound", &SpiderController::OnClickSound); })

void SpiderController::Start() {
    _animator = gameObject().getComponentInChildren<Animator>();
}

void SpiderController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SpiderController::TouchInspector_OnTouch);
}

void SpiderController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void SpiderController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) MainAnimationAsync().Forget();
}

Task<> SpiderController::MainAnimationAsync() {
    // A click during the animation is dropped, so it is not restarted halfway.
    if (_isRunning) co_return;
    _isRunning = true;
    play("Main");
    // The task is kept rather than awaited here, so that the animation can end after 1.8 s
    // whatever the length of the sound.
    auto sound = _soundManager.PlayOnce(OnClickSound, destroyCancellationToken());
    co_await FiberHelper::DelaySmart(1800, destroyCancellationToken());
    play("Empty");
    // Holds the guard until the sound is over too; a sound longer than the animation would
    // otherwise overlap with that of the next click.
    co_await sound;
    _isRunning = false;
}

void SpiderController::play(const char* state) {
    // The spider may have been destroyed during the wait before "Empty", so this is checked at
    // each call.
    if (auto a = _animator.lock(); a && !isDestroyed()) a->Play(state);
}

} // namespace wm
