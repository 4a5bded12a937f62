#pragma once
// Sends a chick in from beyond the right edge of the screen after DelayToShowInSec without one;
// the countdown waits while a chick exists. Drives the ObjectsDispatcher on its own object.

#include "platform/objects/component.h"
#include "world/dispatchers/objects_dispatcher.h"

namespace wm {

class SmallChickDispatcher : public Component {
public:
    float DelayToShowInSec = 10;

protected:
    void Start() override;
    void Update() override;

private:
    Task<> showChick();

    Ref<ObjectsDispatcher> _objectsDispatcher;
    float _screenHeight = 0;
    float _screenWidth = 0;
    float _timer = 0;
};

} // namespace wm
