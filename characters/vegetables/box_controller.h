#pragma once
// A plain box: a click on it runs every behaviour of its object at once.

#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class TouchInfo;

class BoxController : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void TouchInspector_OnTouch(TouchInfo& touch);

private:
    Task<> RunBehaviours();
    int _touchSubscription = 0;
};

} // namespace wm
