/*
 * Connects touches to the inherited InstaniateNext while the component is enabled. With no parent
 * passed, the copies go under this object, and the returned task is left to run by itself.
 */
#include "world/dispatchers/on_touch_objects_dispatcher.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(OnTouchObjectsDispatcher, [](auto& t) { t.inherits("ObjectsDispatcher"); })

void OnTouchObjectsDispatcher::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &OnTouchObjectsDispatcher::TouchInspector_OnTouch);
}

void OnTouchObjectsDispatcher::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void OnTouchObjectsDispatcher::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Ended) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    // Uses the point where the touch began, the same one the hit list above belongs to, not the
    // point of release.
    InstaniateNext(Vec3(touchInfo.StartPositionWorldPoint())).Forget();
}

} // namespace wm
