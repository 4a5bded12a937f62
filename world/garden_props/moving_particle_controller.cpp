/*
 * Moves the emitter after one dragging finger and swaps its particle material on request. The
 * first drag that began on the emitter claims it in _activeFingerId, and later drag events compare
 * their position with _lastPosition to decide on a jump. The end of that finger's touch, or
 * disabling the component, clears both fields.
 */
#include "world/garden_props/moving_particle_controller.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/camera/camera.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(MovingParticleController, [](auto& t) {
    t.field("OnClickSound", &MovingParticleController::OnClickSound);
    t.field("OnClickSoundVolume", &MovingParticleController::OnClickSoundVolume);
    t.field("Star", &MovingParticleController::Star);
    t.field("Bubble", &MovingParticleController::Bubble);
})

void MovingParticleController::OnEnable() {
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &MovingParticleController::TouchInspector_OnSwipeMoving);
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &MovingParticleController::TouchInspector_OnTouch);
}

void MovingParticleController::OnDisable() {
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _swipeSubscription = _touchSubscription = 0;
    // While disabled the component hears no touch end, so a finger kept here could lock out the
    // others after it is enabled again.
    _activeFingerId.reset();
    _lastPosition.reset();
}

void MovingParticleController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    // A second finger is ignored until the holder lets go; otherwise the emitter would leap back
    // and forth between the two.
    if (_activeFingerId && *_activeFingerId != touchInfo.FingerId) return;
    _activeFingerId = touchInfo.FingerId;
    Vec3 end = touchInfo.EndPosition;
    // Each axis is tested alone: a step of 25 by 0 jumps, while 15 by 15 does not. The first event
    // of a drag has nothing to compare with and only records its position.
    if (_lastPosition &&
        (std::fabs(end.x - _lastPosition->x) > 20 || std::fabs(end.y - _lastPosition->y) > 20)) {
        if (auto* camera = Camera::main()) {
            Vec2 w = camera->screenToWorldPoint(end.xy());
            // The screen point supplies x and y only; the emitter keeps its own depth.
            transform().setPosition({w.x, w.y, transform().position().z});
        }
        if (OnClickSound)
            _mainSoundManager.PlayOnce(OnClickSound, destroyCancellationToken(), OnClickSoundVolume)
                .Forget();
    }
    // Stored even when no jump was made, so steps are measured from event to event and a slow drag
    // of 5 px at a time leaves the emitter where it is.
    _lastPosition = end;
}

void MovingParticleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    bool over = touchInfo.Phase == TouchPhase::Ended || touchInfo.Phase == TouchPhase::Canceled;
    if (!over || !_activeFingerId || *_activeFingerId != touchInfo.FingerId) return;
    // The next drag may use any finger and starts without a jump.
    _activeFingerId.reset();
    _lastPosition.reset();
}

void MovingParticleController::SetStarMaterial() {
    setMaterial(Star);
}
void MovingParticleController::SetBubbleMaterial() {
    setMaterial(Bubble);
}

void MovingParticleController::setMaterial(const Sprite& sprite) {
    if (auto* renderer = gameObject().getComponent<ParticleSystemRenderer>())
        renderer->setMaterial(sprite);
}

} // namespace wm
