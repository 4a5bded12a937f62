#include "characters/farm_house/farm_house_animal_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FarmHouseAnimalController,
                      [](auto& t) { t.field("TalkSound", &FarmHouseAnimalController::TalkSound); })

namespace {
constexpr int kTouchesToLeave = 4;
constexpr int kNormalFaceAfterMs = 1000;
} // namespace

void FarmHouseAnimalController::Awake() {
    _startPosition = transform().position();
}

void FarmHouseAnimalController::Start() {
    _face.find(gameObject().name());
}

void FarmHouseAnimalController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FarmHouseAnimalController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &FarmHouseAnimalController::TouchInspector_OnSwipeMoving);
}

void FarmHouseAnimalController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void FarmHouseAnimalController::SetOnStartPosition() {
    _glide.stop();
    transform().setPosition(_startPosition);
}

void FarmHouseAnimalController::FlyHome() {
    _glide.to(transform(), _startPosition);
}

Task<> FarmHouseAnimalController::Talk() {
    if (_talkRunning) co_return;
    _talkRunning = true;
    SetCurious();
    co_await _soundManager.PlayOnce(TalkSound, destroyCancellationToken(), 1);
    SetNormalFace();
    _talkRunning = false;
}

void FarmHouseAnimalController::TouchInspector_OnTouch(TouchInfo& touch) {
    if (!hitListHas(touch.StartInstancesIds, transform())) return;
    if (touch.Phase == TouchPhase::Ended)
        TouchEndedAsync().Forget();
    else
        TouchBeganAsync().Forget();
}

Task<> FarmHouseAnimalController::TouchEndedAsync() {
    co_await FiberHelper::DelaySmart(kNormalFaceAfterMs, destroyCancellationToken());
    if (!isDestroyed()) SetNormalFace();
}

Task<> FarmHouseAnimalController::TouchBeganAsync() {
    co_await Talk();
    if (isDestroyed()) co_return;
    if (++_clickCounter < kTouchesToLeave) co_return;
    _clickCounter = 0;
    ClickedManyTimes.raise(*this);
}

void FarmHouseAnimalController::TouchInspector_OnSwipeMoving(TouchInfo& touch) {
    if (!touch.IsSwipe || !hitListHas(touch.StartInstancesIds, transform())) return;
    SetSmile();
    _glide.stop(); // the finger holds it, not the flight home
    if (auto* camera = Camera::main()) {
        Vec2 at = camera->screenToWorldPoint(touch.EndPosition.xy());
        transform().setPosition({at.x, at.y, 0});
    }
    raiseMovedFar(touch);
}

void FarmHouseAnimalController::raiseMovedFar(const TouchInfo& touch) {
    const float dx = touch.EndPosition.x - touch.StartPosition.x;
    const float dy = touch.EndPosition.y - touch.StartPosition.y;
    // One threshold for both axes, from the width.
    const float far = float(Application::screenWidth()) / 5;
    if (dx > far) AnimalMovedFarFromHouse.raise(*this, {1, 0});
    if (dx < -far) AnimalMovedFarFromHouse.raise(*this, {-1, 0});
    if (dy > far) AnimalMovedFarFromHouse.raise(*this, {0, 1});
    if (dy < -far) AnimalMovedFarFromHouse.raise(*this, {0, -1});
}

} // namespace wm
