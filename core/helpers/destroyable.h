#pragma once
// Gives an object a life in seconds; a touch that begins on it restores the full life.

#include "core/helpers/i_destroyable.h"
#include "platform/objects/component.h"

namespace wm {

class TouchInfo;

class Destroyable : public Component, public IDestroyable {
public:
    float TimeToDestroyInSec = 0; // life left; 0 at start means forever
    bool ResetTimerOnTouch = true;

    bool DestroyInProgress() const override { return false; }
    Task<> Destroy() override;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _timerIsOn = false;
    float _timeToDestroyInSecTemp = 0;
    int _touchSubscription = 0;
};

} // namespace wm
