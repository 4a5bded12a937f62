/*
 * Paints by switching a trail renderer on and off as the swipe controller on the same object
 * reports strokes. Initialize gathers the components and hooks up the swipe signals, and runs from
 * Start or from Jump, whichever comes first. The rigid body changes type along with the strokes,
 * and a click starts Jump, which pushes it upwards.
 */
#include "world/painting/paint_brush_controller.h"

#include "core/input/swipe_controller.h"
#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(PaintBrushController, [](auto& t) {
    t.field("Color", &PaintBrushController::Color);
    t.field("EnableDynamicRigidBody", &PaintBrushController::EnableDynamicRigidBody);
    t.field("OnClickSound", &PaintBrushController::OnClickSound);
})

void PaintBrushController::Start() {
    Initialize();
}

void PaintBrushController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &PaintBrushController::TouchInspector_OnTouch);
}

void PaintBrushController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void PaintBrushController::Initialize() {
    // A second run would subscribe to the swipe signals twice and switch off a trail already in
    // use.
    if (_isInitialized) return;
    auto& go = gameObject();
    _spriteRender = go.getComponent<SpriteRenderer>();
    _rigidBody = go.getComponent<Rigidbody2D>();
    _trailRender = go.getComponent<TrailRenderer>();
    _swipeController = go.getComponent<SwipeController>();
    if (auto swipe = _swipeController.lock()) {
        _startSubscription = swipe->OnStartSwipe.subscribe(
            this, &PaintBrushController::SwipeController_OnStartSwipe);
        _stopSubscription =
            swipe->OnStopSwipe.subscribe(this, &PaintBrushController::SwipeController_OnStopSwipe);
    }
    if (auto trail = _trailRender.lock()) trail->emitting = false;
    // A colour given before this point was only kept in Color, as there was no trail yet to take
    // it; now it reaches the trail.
    SetColor(Color);
    if (auto body = _rigidBody.lock(); body && EnableDynamicRigidBody)
        body->setBodyType(RigidbodyType2D::Dynamic);
    _isInitialized = true;
}

void PaintBrushController::SetColor(wm::Color color) {
    Color = color;
    // Start and end get the same colour, so a stroke doesn't fade from one to another along its
    // length.
    if (auto trail = _trailRender.lock()) trail->startColor = trail->endColor = color;
}

void PaintBrushController::SwipeController_OnStartSwipe(TouchInfo&) {
    EnablePainting();
}

void PaintBrushController::SwipeController_OnStopSwipe(TouchInfo&) {
    DisablePainting();
}

void PaintBrushController::EnablePainting() {
    if (auto trail = _trailRender.lock()) {
        trail->emitting = true;
        trail->time = kPaintingTrailTime;
    }
    // A kinematic body isn't moved by gravity or forces, so they don't pull the brush away from
    // the finger during the stroke.
    if (auto body = _rigidBody.lock()) body->setBodyType(RigidbodyType2D::Kinematic);
}

void PaintBrushController::DisablePainting() {
    if (auto trail = _trailRender.lock()) trail->emitting = false;
    // Without EnableDynamicRigidBody the brush stays kinematic after its first stroke.
    if (auto body = _rigidBody.lock(); body && EnableDynamicRigidBody)
        body->setBodyType(RigidbodyType2D::Dynamic);
}

void PaintBrushController::Clear() {
    if (auto trail = _trailRender.lock()) trail->clear();
}

void PaintBrushController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) Jump().Forget();
}

Task<> PaintBrushController::Jump() {
    // The bucket activates the brush and calls this straight away, possibly before Start, and the
    // push below needs _rigidBody.
    Initialize();
    // The task is kept and awaited at the end, so the push doesn't wait for the sound to finish.
    Task<> sound = _soundManager.PlayOnce(OnClickSound, destroyCancellationToken(), 1);
    int n = Random::range(-70, 70);
    // The sideways part is random and the lift fixed: n = 35 gives 140 to the right against 280
    // up, n = -35 the same to the left.
    if (auto body = _rigidBody.lock()) body->addForce({4.0f * float(n), 280.0f});
    co_await sound;
}

} // namespace wm
