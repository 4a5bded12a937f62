/*
 * Adds hiding to the worm's click and a delayed removal of its own. Both are coroutines that can
 * overlap, so hide checks _destroyInProgress before and after its wait and leaves a departing
 * snail alone.
 */
#include "world/creatures/snail_controller.h"

#include "core/helpers/fiber_helper.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SnailController, [](auto& t) {
    describeWormFields(t);
    t.field("HideOnClick", &SnailController::HideOnClick);
    t.field("WhenHiddenSound", &SnailController::WhenHiddenSound);
})

void SnailController::OnClick() {
    if (_isHidden) {
        _soundManager.PlayOnce(WhenHiddenSound, destroyCancellationToken()).Forget();
        return;
    }
    // With hiding switched off, the snail answers a click as a plain worm does.
    if (!HideOnClick) {
        WormController::OnClick();
        return;
    }
    hide().Forget();
}

Task<> SnailController::hide() {
    _soundManager.PlayOnce(OnClickSound, destroyCancellationToken()).Forget();
    // Saved before Stop, so that the snail can resume its old speed afterwards.
    _velocity = velocity();
    // Set before the wait, so a touch during these 3 s gets the knock instead of a second hide.
    _isHidden = true;
    Stop();
    if (_destroyInProgress) co_return;
    play("Hide");
    co_await FiberHelper::DelaySmart(3000, destroyCancellationToken());
    _isHidden = false;
    // Removal may have begun during the wait; the remembered velocity must not replace the one set
    // for leaving.
    if (_destroyInProgress || isDestroyed()) co_return;
    setVelocity(_velocity);
    play("Main");
    ChangeDirection();
}

Task<> SnailController::Destroy() {
    _destroyInProgress = true;
    setVelocity(velocity() * 10);
    co_await FiberHelper::DelaySmart(8000, destroyCancellationToken());
    GameObject::destroy(&gameObject());
}

} // namespace wm
