#pragma once
// Makes an object wander across the view: a new speed every half second, a random turn every
// four seconds, and back from the edges of the view and the vertical limits.

#include "core/input/direction_enum.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"

#include <optional>

namespace wm {

class RandomMovement : public Component {
public:
    std::optional<DirectionEnum> DirectionHorizontal; // Left or Right
    std::optional<DirectionEnum> DirectionVertical;   // Up or Down
    float VelocityXMin = 0, VelocityXMax = 0;         // world units per second
    float VelocityYMin = 0, VelocityYMax = 0;
    float MinY = -99, MaxY = 99; // world units
    float ConstantRotation = 0;  // degrees added to the heading
    bool RotateDuringMove = true;

    // The next speed pick is three times as fast.
    void MoveFaster() { _moveFaster = true; }
    Vec3 movement() const { return _movement; }

protected:
    void Start() override;
    void Update() override;

private:
    void turnAtEdges();
    void turnAtRandom();
    void pickSpeed();

    float _inOneDirectionTimer = 0;
    float _inOneDirectionTimerSetpointInSec = 0.5f;
    float _randomDirectionChangerTimer = 0;
    float _randomDirectionChangerTimerSetpointInSec = 4;
    Vec3 _movement;
    bool _moveFaster = false;
};

} // namespace wm
