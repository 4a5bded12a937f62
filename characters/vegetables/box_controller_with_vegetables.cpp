/*
 * Releases a vegetable when a finger goes down on the crate. The touch handler filters the
 * touches; ReleaseVegetable has the dispatcher make the next object, fetches it and sets it
 * jumping. _animationIsOn is set before the first wait, and touches that come while it is set
 * release nothing.
 */
#include "characters/vegetables/box_controller_with_vegetables.h"

#include "characters/vegetables/vegetable_controller.h"
#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "world/dispatchers/objects_dispatcher.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(BoxControllerWithVegetables)

void BoxControllerWithVegetables::Start() {
    _objectDispatcher = gameObject().getComponent<ObjectsDispatcher>();
}

void BoxControllerWithVegetables::OnEnable() {
    _touchSubscription = TouchInspector::OnTouch.subscribe(
        this, &BoxControllerWithVegetables::TouchInspector_OnTouch);
}

void BoxControllerWithVegetables::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void BoxControllerWithVegetables::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.IsSwipe || touch.Phase != TouchPhase::Began) return;
    if (!hitListHas(touch.StartInstancesIds, transform())) return;
    ReleaseVegetable().Forget();
}

Task<> BoxControllerWithVegetables::ReleaseVegetable() {
    if (_animationIsOn) co_return;
    _animationIsOn = true;
    auto dispatcher = _objectDispatcher.lock();
    if (!dispatcher) {
        // Cleared on the early ways out too; left set, it would block later touches.
        _animationIsOn = false;
        co_return;
    }
    co_await dispatcher->InstaniateNext(transform().position(), nullptr, false);
    auto last = dispatcher->IntantiatedLast();
    auto* vegetable =
        last && !last->isDestroyed() ? last->getComponent<VegetableController>() : nullptr;
    // Nothing was made, it is already destroyed, or it is not a vegetable.
    if (!vegetable) {
        _animationIsOn = false;
        co_return;
    }
    // Not awaited, so the jump's own waits do not add to the crate's 300 ms pause.
    vegetable->Jump().Forget();
    co_await FiberHelper::DelaySmart(300, destroyCancellationToken());
    _animationIsOn = false;
}

} // namespace wm
