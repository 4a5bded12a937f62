#include "characters/stall/stall_fruit_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(StallFruitController,
                      [](auto& t) { t.field("TalkSound", &StallFruitController::TalkSound); })

namespace {
constexpr int kTouchesToLeave = 4;
constexpr int kNormalFaceAfterMs = 1000;
} // namespace

void StallFruitController::Awake() {
    _startPosition = transform().position();
}

void StallFruitController::Start() {
    _clickCounter = 0;
    _face.find(gameObject().name());
}

void StallFruitController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &StallFruitController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &StallFruitController::TouchInspector_OnSwipeMoving);
}

void StallFruitController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void StallFruitController::SetOnStartPosition() {
    _glide.stop();
    transform().setPosition(_startPosition);
}

void StallFruitController::FlyHome() {
    _glide.to(transform(), _startPosition);
}

void StallFruitController::SetSmile() {
    if (!isDestroyed()) _face.smile();
}

void StallFruitController::SetNormalFace() {
    if (!isDestroyed()) _face.normal();
}

void StallFruitController::SetCurious() {
    if (!isDestroyed()) _face.curious();
}

Task<> StallFruitController::Talk() {
    if (_talkRunning || isDestroyed()) co_return;
    _talkRunning = true;
    SetCurious();
    co_await _soundManager.PlayOnce(TalkSound, destroyCancellationToken(), kTalkVolume);
    SetNormalFace();
    _talkRunning = false;
}

void StallFruitController::TouchInspector_OnTouch(TouchInfo& touch) {
    if (!hitListHas(touch.StartInstancesIds, transform())) return;
    if (touch.Phase == TouchPhase::Ended)
        TouchEndedAsync().Forget();
    else
        TouchBeganAsync().Forget();
}

Task<> StallFruitController::TouchEndedAsync() {
    co_await FiberHelper::DelaySmart(kNormalFaceAfterMs, destroyCancellationToken());
    SetNormalFace();
}

Task<> StallFruitController::TouchBeganAsync() {
    co_await Talk();
    if (isDestroyed()) co_return;
    if (++_clickCounter < kTouchesToLeave) co_return;
    _clickCounter = 0;
    ClickedManyTimes.raise(*this);
}

void StallFruitController::TouchInspector_OnSwipeMoving(TouchInfo& touch) {
    if (!touch.IsSwipe || !hitListHas(touch.StartInstancesIds, transform())) return;
    SetSmile();
    _glide.stop(); // the finger holds it, not the flight home
    if (auto* camera = Camera::main()) {
        Vec2 at = camera->screenToWorldPoint(touch.EndPosition.xy());
        transform().setPosition({at.x, at.y, 0});
    }
    raiseMovedFar(touch);
}

void StallFruitController::raiseMovedFar(const TouchInfo& touch) {
    const float dx = touch.EndPosition.x - touch.StartPosition.x;
    const float dy = touch.EndPosition.y - touch.StartPosition.y;
    // One threshold for both axes, from the width.
    const float far = float(Application::screenWidth()) / 5;
    if (dx > far) MovedFarFromHouse.raise(*this, {1, 0});
    if (dx < -far) MovedFarFromHouse.raise(*this, {-1, 0});
    if (dy > far) MovedFarFromHouse.raise(*this, {0, 1});
    if (dy < -far) MovedFarFromHouse.raise(*this, {0, -1});
}

} // namespace wm
