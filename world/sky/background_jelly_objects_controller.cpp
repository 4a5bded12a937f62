/*
 * Keeps a jelly object hopping to and fro along the ground, with a leap at the start and another
 * on leaving. Update and AllowHopLater run a timer that sets _canApplyForce, and contact with the
 * ground trigger spends it on one push in _direction, which the side triggers turn around.
 * JumpOnStart and SayGoodbay move the body and its points to kJumpLayer for their leaps; only the
 * first brings them back to kGroundLayer.
 */
#include "world/sky/background_jelly_objects_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/swipe_entity_controller.h"
#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"
#include "platform/softbody/jelly_sprite.h"

#include <algorithm>
#include <string_view>

namespace wm {

WM_REGISTER_COMPONENT(BackgroundJellyObjectsController, [](auto& t) {
    t.field("ForceAplitudeY", &BackgroundJellyObjectsController::ForceAplitudeY);
    t.field("ForceAplitudeX", &BackgroundJellyObjectsController::ForceAplitudeX);
    t.field("FrequencyInMs", &BackgroundJellyObjectsController::FrequencyInMs);
    t.field("JumpSound", &BackgroundJellyObjectsController::JumpSound);
    t.field("OnClickSound", &BackgroundJellyObjectsController::OnClickSound);
})

namespace {

bool startsWith(const std::string& name, std::string_view prefix) {
    // A name shorter than the prefix compares unequal. Matching by prefix also accepts names with
    // something added, such as a copy's number.
    return name.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void BackgroundJellyObjectsController::OnEnable() {
    _touchSubscription = TouchInspector::OnTouch.subscribe(
        this, &BackgroundJellyObjectsController::TouchInspector_OnTouch);
}

void BackgroundJellyObjectsController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void BackgroundJellyObjectsController::Start() {
    _jelly = gameObject().getComponent<JellySprite>();
    JumpOnStart().Forget();
}

void BackgroundJellyObjectsController::SetLayerWithPoints(int layer) {
    gameObject().setLayer(layer);
    // The points are objects of their own, so setting the root's layer would not reach them.
    if (auto* swipe = gameObject().getComponent<SwipeEntityController>())
        for (auto& ref : swipe->PointsRigids)
            if (auto point = ref.lock()) point->gameObject().setLayer(layer);
}

Task<> BackgroundJellyObjectsController::JumpOnStart() {
    // Started before the wait for the points and awaited last, so the sound runs alongside the
    // leap.
    Task<> sound = _soundManager.PlayOnce(JumpSound, destroyCancellationToken(), 1);
    auto* swipe = gameObject().getComponent<SwipeEntityController>();
    Ref<SwipeEntityController> swipeRef(swipe);
    // Polls every 10 ms until the points exist, since both the layer and the push go to them. The
    // Ref notices a controller that vanishes meanwhile; without one there is no leap.
    while (swipeRef.alive() && !swipeRef->IsInitialized()) {
        co_await FiberHelper::DelaySmart(10, destroyCancellationToken());
        if (isDestroyed()) co_return;
    }
    if (!swipeRef.alive()) co_return;
    SetLayerWithPoints(kJumpLayer);
    for (auto& ref : swipeRef->PointsRigids)
        if (auto point = ref.lock()) point->addForce({0, 3});
    co_await FiberHelper::DelaySmart(1000, destroyCancellationToken());
    if (isDestroyed()) co_return;
    SetLayerWithPoints(kGroundLayer);
    co_await sound;
}

void BackgroundJellyObjectsController::Update() {
    // At most one timer runs, and none while a hop is ready but unused, so hops are at least
    // FrequencyInMs apart.
    if (_canApplyForce || _canApplyForceTimerStarted) return;
    _canApplyForceTimerStarted = true;
    AllowHopLater().Forget();
}

Task<> BackgroundJellyObjectsController::AllowHopLater() {
    // A negative setting counts as no delay.
    co_await FiberHelper::DelaySmart(std::max(0, FrequencyInMs), destroyCancellationToken());
    _canApplyForce = true;
    _canApplyForceTimerStarted = false;
}

void BackgroundJellyObjectsController::OnTriggerEnter2D(Collider2D& other) {
    const std::string& name = other.gameObject().name();
    // The right side turns later hops left and the left side turns them right; the direction holds
    // until a side is met again.
    if (startsWith(name, "LandscapeBottomColliderR")) _direction = -1;
    if (startsWith(name, "LandscapeBottomColliderL")) _direction = 1;
}

void BackgroundJellyObjectsController::OnTriggerStay2D(Collider2D& other) {
    // Uses the stay event because an object already lying on the ground gets no new enter event
    // when its hop becomes ready.
    if (!startsWith(other.gameObject().name(), "LandscapeBottomColliderB")) return;
    if (!_canApplyForce) return;
    // Cleared before the push, so further stay events give no second one until the timer has run
    // again.
    _canApplyForce = false;
    // The range runs from 0 towards the current direction, whichever way that is.
    float end = ForceAplitudeX * float(_direction) * 100;
    // With ForceAplitudeX 0.5 and direction -1, end is -50 and x falls between -0.5 and 0. The min
    // and max keep the lower bound first.
    float x = Random::range(std::min(0.0f, end), std::max(0.0f, end)) / 100;
    if (auto jelly = _jelly.lock()) jelly->addForce({x, ForceAplitudeY});
}

void BackgroundJellyObjectsController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Ended || touchInfo.IsSwipe) return;
    auto& ids = touchInfo.StartInstancesIds;
    // Goes by the objects under the start of the touch, and only a tap gets this far.
    if (std::find(ids.begin(), ids.end(), transform().instanceId()) == ids.end()) return;
    _soundManager.PlayOnce(OnClickSound, destroyCancellationToken(), 1).Forget();
}

Task<> BackgroundJellyObjectsController::SayGoodbay() {
    SetLayerWithPoints(kJumpLayer);
    // Twenty times the upward force of an ordinary hop, with no sideways part.
    if (auto jelly = _jelly.lock()) jelly->addForce({0, ForceAplitudeY * 20});
    co_await FiberHelper::DelaySmart(1500, destroyCancellationToken());
    // The leap gets 1.5 s before removal, and the object may already have been destroyed in that
    // time.
    if (!isDestroyed()) GameObject::destroy(&gameObject());
}

} // namespace wm
