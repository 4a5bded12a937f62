/*
 * Counts a life down in Update() and destroys the object when it runs out. Start() saves the
 * configured life, and the touch handler, subscribed while the object is enabled, copies it back
 * into the running counter.
 */
#include "core/helpers/destroyable.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(Destroyable, [](auto& t) {
    t.field("TimeToDestroyInSec", &Destroyable::TimeToDestroyInSec);
    t.field("ResetTimerOnTouch", &Destroyable::ResetTimerOnTouch);
})

Task<> Destroyable::Destroy() {
    GameObject::destroy(&gameObject());
    co_return;
}

void Destroyable::Start() {
    _timeToDestroyInSecTemp = TimeToDestroyInSec;
}

void Destroyable::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &Destroyable::TouchInspector_OnTouch);
}

void Destroyable::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void Destroyable::Update() {
    if (TimeToDestroyInSec > 0) {
        _timerIsOn = true;
        TimeToDestroyInSec -= Runtime::current().clock().deltaTime();
    }
    // The flag tells a life that ran out from one that was never set, as both are 0 or less. A
    // life of 0.5 with frames of 0.2 s goes to 0.3, 0.1, then -0.1, and the third update destroys
    // the object.
    if (TimeToDestroyInSec <= 0 && _timerIsOn) {
        _timerIsOn = false;
        GameObject::destroy(&gameObject());
    }
}

void Destroyable::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // ResetTimerOnTouch is not consulted: a touch always keeps the object alive.
    auto& ids = touchInfo.StartInstancesIds;
    if (std::find(ids.begin(), ids.end(), transform().instanceId()) != ids.end())
        TimeToDestroyInSec = _timeToDestroyInSecTemp;
}

} // namespace wm
