#pragma once
// The moon: the sun's partner in the sky. It rises when the sun sets and back; a tap while it is
// up plays its sleepy smile and sound, and it then holds the pose it reached until it moves again.

#include "characters/entity_base.h"

namespace wm {

class SunController;
class TouchInfo;

class MoonController : public EntityBase {
public:
    bool IsUp = false;
    bool OnEachSwipeChangeSun = false;
    float ScreenHeightSwipeToChange = 0.7f;

    bool isMoving() const { return _isRunning; }
    Task<> Down();
    Task<> Up();
    Task<> MainAnimationAsync(Vec3 touchPoint) override;

    void TouchInspector_OnSwipe(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> HandOver(bool rise);
    void SetAnimatorSpeed(float speed);

    Ref<SunController> _sunController;
    bool _isRunning = false;
    int _swipeSubscription = 0;
};

} // namespace wm
