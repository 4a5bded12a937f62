/*
 * Starts the behaviours found on the box's object when the box is clicked. The handler is
 * subscribed only while the component is enabled, and it does not wait for RunBehaviours, so
 * another click can start a new run before the last one is over.
 */
#include "characters/vegetables/box_controller.h"

#include "core/behaviours/i_behaviour.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <vector>

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(BoxController)

void BoxController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &BoxController::TouchInspector_OnTouch);
}

void BoxController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void BoxController::TouchInspector_OnTouch(TouchInfo& touch) {
    if (!touch.WasOnlyClicked(transform())) return;
    if (gameObject().getComponents<IBehaviour>().empty()) return;
    RunBehaviours().Forget();
}

Task<> BoxController::RunBehaviours() {
    // Tasks are collected before the first is awaited, so a slow behaviour does not hold back the
    // start of the next.
    std::vector<Task<>> running;
    for (IBehaviour* behaviour : gameObject().getComponents<IBehaviour>())
        running.push_back(behaviour->Run());
    for (auto& task : running)
        co_await task;
}

} // namespace wm
