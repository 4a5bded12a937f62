#pragma once
// Drags the one reference point of a soft body that a finger landed on (the central point wins
// over ring points), so the body stretches after the finger and wobbles when let go.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/physics/rigidbody2d.h"

#include <vector>

namespace wm {

class JellySprite;
class TouchInfo;

class SwipeEntityController : public Component {
public:
    float Velocity = 0; // world units per second of the selected point
    bool IsSwipe = false;
    int JellyPointsNumber = 0;
    Vec3 Offset;
    std::vector<Ref<Rigidbody2D>> PointsRigids; // central point first, then ring points 1..N
    Signal<float> OnFastSwipe;

    // Collects the points once the soft body has made them; run every frame until it succeeds.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _wasTouched = false;
    bool _isInitialized = false;
    Ref<Rigidbody2D> _swipedRigidbody;
    Vec3 _position;
    Ref<JellySprite> _jelly;
    int _touchSubscription = 0, _swipeSubscription = 0;
};

} // namespace wm
