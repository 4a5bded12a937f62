#pragma once
// An ObjectsDispatcher that makes the next copy where a tap on its own area began; the area is
// the 2D collider on its object.

#include "core/input/touch_info.h"
#include "world/dispatchers/objects_dispatcher.h"

namespace wm {

class OnTouchObjectsDispatcher : public ObjectsDispatcher {
public:
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _touchSubscription = 0;
};

} // namespace wm
