/*
 * Turns finished taps into stall actions: a tap on the stall opens it or paints, and the same
 * touch is then offered to the add and change buttons. The fruits are left to the
 * StallFruitsResolver found in Start, and paint colours are read from the PaintBucket object.
 * Either may be missing: without a resolver the buttons do nothing, without a bucket the paint is
 * white.
 */
#include "characters/stall/stall_controller.h"

#include "characters/stall/splash_controller.h"
#include "characters/stall/stall_fruits_resolver.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/tasks/scheduler.h"
#include "world/painting/paint_bucket_controller.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(StallController, [](auto& t) {
    t.field("Splash", &StallController::Splash);
    t.field("MaxSplashes", &StallController::MaxSplashes);
})

void StallController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &StallController::TouchInspector_OnTouch);
}

void StallController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
    unsubscribeBucket();
}

namespace {
constexpr double kAddGuardSeconds = 0.3;

// Tests where the touch started and not its phase: the tap has already ended here, but the hit
// list is the one from touch-down. An unset button never matches.
bool began(const TouchInfo& touch, const Ref<GameObject>& button) {
    auto b = button.lock();
    return b && hitListHas(touch.StartInstancesIds, b->transform());
}
} // namespace

void StallController::Start() {
    _fruitsResolver = gameObject().getComponentInChildren<StallFruitsResolver>(true);
    if (auto* bucket = NimbusHelper::FindInActiveObjectByName("PaintBucket"))
        _paintBucketController = bucket->getComponent<PaintBucketController>();
    unsubscribeBucket();
    // The splashes read the colour when they land; the stall itself has nothing to repaint.
    if (auto bucket = _paintBucketController.lock())
        _colorSubscription =
            bucket->ColorChanged.subscribe(*this, [](PaintBucketController&, Color) {});
}

// While no bucket is known this only resets the id, so OnDisable may run before Start.
void StallController::unsubscribeBucket() {
    if (auto bucket = _paintBucketController.lock())
        bucket->ColorChanged.unsubscribe(_colorSubscription);
    _colorSubscription = 0;
}

void StallController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != TouchPhase::Ended || touchInfo.IsSwipe) return;
    // The tap that opens the stall leaves no paint, because _isOpen is read before OpenClose flips
    // it.
    if (hitListHas(touchInfo.StartInstancesIds, transform())) {
        if (!_isOpen)
            OpenClose().Forget();
        else
            AddSplash(Vec3(touchInfo.EndPositionWorldPoint(), 0));
    }
    handleButtons(touchInfo);
}

void StallController::handleButtons(const TouchInfo& touchInfo) {
    auto resolver = _fruitsResolver.lock();
    if (!resolver) return;
    if (began(touchInfo, resolver->ButtonAdd)) {
        // Taps on the add button 0.2 seconds apart let out one fruit, taps 0.4 seconds apart two.
        if (_adding) return;
        AddAsync().Forget();
    }
    if (began(touchInfo, resolver->ButtonChange)) resolver->ShowNext(true);
}

Task<> StallController::AddAsync() {
    _adding = true;
    if (auto resolver = _fruitsResolver.lock()) {
        // InstaniateCurrent comes first: it picks its template by currentAnimalIndex, and ShowNext
        // moves the window on from that fruit.
        resolver->InstaniateCurrent().Forget();
        resolver->ShowNext(true);
    }
    // A plain timer: the guard clears even if the stall dies meanwhile.
    co_await Scheduler::current().delay(kAddGuardSeconds);
    _adding = false;
}

void StallController::ShowAnimal() {
    if (auto resolver = _fruitsResolver.lock()) {
        resolver->ShowNext(false);
        resolver->ShowButtons();
    }
}

Task<> StallController::HideAnimal() {
    auto resolver = _fruitsResolver.lock();
    if (!resolver) co_return;
    resolver->HideAll();
    co_await resolver->HideButtons();
}

Task<> StallController::OpenClose() {
    // Touches only ever open it: once open it stays open and paints.
    bool wasOpen = _isOpen;
    _isOpen = !_isOpen;
    if (wasOpen)
        co_await HideAnimal();
    else
        ShowAnimal();
}

void StallController::AddSplash(Vec3 point) {
    if (!Splash) return;
    // Splashes share one sorting order, so the falling z puts newer paint in front: -0.001, then
    // -0.002. It is not wound back when old splashes go; the 1000th lies near -1.
    _splashZ -= kSplashZStep;
    GameObject* splash =
        SceneLoader::instantiate(Splash, &transform(), Vec3{point.x, point.y, _splashZ});
    if (!splash) return;
    splash->transform().setLocalRotation(0);
    if (auto* renderer = splash->getComponent<SpriteRenderer>()) {
        renderer->sortingOrder = kSplashSortingOrder;
        renderer->maskInteraction = MaskInteraction::VisibleInsideMask;
    }
    if (auto* controller = splash->getComponent<SplashController>()) {
        auto bucket = _paintBucketController.lock();
        controller->SetColor(bucket ? bucket->CurrentColor() : Color::white());
        controller->SetRandomSplash();
        controller->PlaySound().Forget();
    }
    _splashes.emplace_back(splash);
    dropOldestSplashes();
}

// Splashes that are already destroyed are cleared first, so they don't use up the limit. With
// MaxSplashes at 60 the 61st removes the front of the deque; 0 or less still keeps the newest one.
void StallController::dropOldestSplashes() {
    std::erase_if(_splashes, [](const Ref<GameObject>& s) { return !s || s->isDestroyed(); });
    std::size_t limit = std::size_t(std::max(1, MaxSplashes));
    while (_splashes.size() > limit) {
        if (auto oldest = _splashes.front().lock()) GameObject::destroy(oldest.get());
        _splashes.pop_front();
    }
}

} // namespace wm
