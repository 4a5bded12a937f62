#pragma once
// Drags a rigid object after the finger that landed on it, through its rigid body's move, and
// can turn it to face the way the finger goes. A short lift of the finger does not end the drag.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class TouchInfo;

class SwipeController : public Component {
public:
    static constexpr float kFastSwipeDistance = 20.2f; // world units

    float Velocity = 0; // world units between the object and the finger at the latest move
    Vec3 Offset;
    bool RotateToMovementDirection = false;
    Ref<Rigidbody2D> SwipedRigidbody; // the object's own when not set
    Signal<float> OnFastSwipe;
    Signal<TouchInfo&> OnStartSwipe;
    Signal<TouchInfo&> OnStopSwipe;
    float AllowSwipeBreaksLessThanMs = 250;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void moveBody();

    bool _wasTouched = false;
    bool _isSwipe = false;
    Vec3 _position;
    float _angle = 0; // degrees
    int _touchSubscription = 0, _swipeSubscription = 0;
};

} // namespace wm
