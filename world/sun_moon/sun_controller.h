#pragma once
// The sun: a tap plays its little dance while it is up; a downward swipe on it (or, with
// OnEachSwipeChangeSun, a long straight one anywhere) sets it while the moon rises. Its rays, the
// child "sunBackground", turn a little every frame.

#include "characters/entity_base.h"

namespace wm {

class MoonController;
class TouchInfo;

class SunController : public EntityBase {
public:
    bool IsUp = true;
    bool OnEachSwipeChangeSun = false;
    float ScreenHeightSwipeToChange = 0.7f;
    float RotateSpeed = 0.1f; // degrees per frame

    bool isMoving() const { return _isRunning; }
    Task<> Down();
    Task<> Up();
    Task<> MainAnimationAsync(Vec3 touchPoint) override;

    void TouchInspector_OnSwipe(TouchInfo& touchInfo);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> HandOver(bool rise);

    Ref<GameObject> _background;
    Ref<MoonController> _moonController;
    bool _isRunning = false;
    int _swipeSubscription = 0;
};

} // namespace wm
