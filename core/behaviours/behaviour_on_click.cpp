/*
 * Turns a tap on this object into a joint run of its behaviours. Start collects them, the touch
 * handler checks the tap, and runAll starts them and awaits them together.
 */
#include "core/behaviours/behaviour_on_click.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(BehaviourOnClick)

void BehaviourOnClick::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &BehaviourOnClick::TouchInspector_OnTouch);
}

void BehaviourOnClick::Start() {
    // The list is taken once, so behaviours added after Start are not run.
    _behaviours.clear();
    for (auto& c : gameObject().components())
        if (dynamic_cast<IBehaviour*>(c.get())) _behaviours.push_back(c);
}

void BehaviourOnClick::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void BehaviourOnClick::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.WasOnlyClicked(transform()) && !_behaviours.empty()) runAll().Forget();
}

Task<> BehaviourOnClick::runAll() {
    std::vector<Task<>> runs;
    // The cast to a reference cannot fail, because Start stored only components that are an
    // IBehaviour.
    for (auto& weak : _behaviours)
        if (auto c = weak.lock())
            if (!c->isDestroyed()) runs.push_back(dynamic_cast<IBehaviour&>(*c).Run());
    co_await WhenAll(std::move(runs));
}

} // namespace wm
