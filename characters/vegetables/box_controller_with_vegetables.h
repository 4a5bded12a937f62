#pragma once
// The crate: a touch-down on it makes the next vegetable of its ObjectsDispatcher jump out;
// one at a time, 300 ms apart.

#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class ObjectsDispatcher;
class TouchInfo;

class BoxControllerWithVegetables : public Component {
public:
    bool releasing() const { return _animationIsOn; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void TouchInspector_OnTouch(TouchInfo& touch);

private:
    Task<> ReleaseVegetable();

    Ref<ObjectsDispatcher> _objectDispatcher;
    bool _animationIsOn = false;
    int _touchSubscription = 0;
};

} // namespace wm
