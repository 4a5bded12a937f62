/*
 * Turns taps on the house's two buttons and far drags of the window animal into calls on the
 * animals resolver. Start finds the resolver among the children and listens to its drag signal,
 * while the touch subscription follows enable and disable. Each handler locks the resolver anew
 * and does nothing when it is gone. Wherever an animal is let out, InstaniateCurrent comes before
 * ShowNext, because both work on the same current index.
 */
#include "characters/farm_house/farm_house_controller.h"

#include "characters/farm_house/farm_house_animals_resolver.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/scheduler.h"

namespace wm {

WM_REGISTER_COMPONENT(FarmHouseController, [](auto& t) {
    t.method("ShowAnimal", &FarmHouseController::ShowAnimal);
    // HideAnimal returns a task, so the wrapper starts it and lets it run on by itself.
    t.method("HideAnimal", [](FarmHouseController& c, const Json&) { c.HideAnimal().Forget(); });
})

namespace {
constexpr double kAddGuardSeconds = 0.3;

// Compares with a tolerance, a distance below 0.00001, so that rounding in a direction does not
// matter.
bool sameDirection(Vec2 a, Vec2 b) {
    return (a - b).lengthSquared() < 1e-10f;
}

// Judged by what lay under the finger when the touch began, not where it ended.
bool began(const TouchInfo& touch, const Ref<GameObject>& button) {
    auto b = button.lock();
    return b && hitListHas(touch.StartInstancesIds, b->transform());
}
} // namespace

void FarmHouseController::Start() {
    _animalsResolver = gameObject().getComponentInChildren<FarmHouseAnimalsResolver>(true);
    if (auto resolver = _animalsResolver.lock())
        resolver->AnimalMovedFarFromHouse.subscribe(
            *this, [this](FarmHouseAnimalController& sender, Vec2 direction) {
                OnAnimalMovedFarFromHouse(sender, direction);
            });
}

void FarmHouseController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FarmHouseController::TouchInspector_OnTouch);
}

void FarmHouseController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void FarmHouseController::TouchInspector_OnTouch(TouchInfo& touch) {
    // Acts on release only, and a swipe that began on a button does not press it.
    if (touch.Phase != TouchPhase::Ended || touch.IsSwipe) return;
    auto resolver = _animalsResolver.lock();
    if (!resolver) return;
    // Only the add button is guarded; the change button answers every tap.
    if (began(touch, resolver->ButtonAdd) && !_adding) AddAsync().Forget();
    if (began(touch, resolver->ButtonChange)) resolver->ShowNext(true);
}

Task<> FarmHouseController::AddAsync() {
    // Set before the first wait, so a second tap within 0.3 seconds already finds the guard up.
    _adding = true;
    if (auto resolver = _animalsResolver.lock()) {
        resolver->InstaniateCurrent().Forget();
        resolver->ShowNext(true);
    }
    // A plain timer: the guard clears even if the house dies meanwhile.
    co_await Scheduler::current().delay(kAddGuardSeconds);
    _adding = false;
}

// Answers only the four axis directions; any other vector is ignored.
void FarmHouseController::OnAnimalMovedFarFromHouse(FarmHouseAnimalController& /*sender*/,
                                                    Vec2 direction) {
    auto resolver = _animalsResolver.lock();
    if (!resolver) return;
    if (sameDirection(direction, {1, 0})) {
        resolver->ShowNext(true);
    } else if (sameDirection(direction, {-1, 0})) {
        resolver->ShowPrev(true);
    } else if (sameDirection(direction, {0, 1}) || sameDirection(direction, {0, -1})) {
        // The dragged animal is let out while the index still points at it, and only then does the
        // window move on.
        resolver->InstaniateCurrent().Forget();
        resolver->ShowNext(true);
    }
}

// Steps the index before showing, so after HideAnimal the house opens with the following animal,
// without a fly-in shift.
void FarmHouseController::ShowAnimal() {
    if (auto resolver = _animalsResolver.lock()) {
        resolver->ShowNext(false);
        resolver->ShowButtons();
    }
}

Task<> FarmHouseController::HideAnimal() {
    auto resolver = _animalsResolver.lock();
    if (!resolver) co_return;
    // The animals vanish at once; the returned task ends only after the buttons have been
    // deactivated.
    resolver->HideAll();
    co_await resolver->HideButtons();
}

} // namespace wm
