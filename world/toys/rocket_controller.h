#pragma once
// A rocket that circles around a centre far off to one side, so it sweeps across the sky in a
// wide arc, one way or the other.

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class RocketController : public Component {
public:
    float Velocity = -10; // degrees per second
    bool RandomDirection = true;
    float Radius = 30;

    Vec3 centre() const { return _point; }
    int radiusFactor() const { return _radiusFactor; }

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 _point;
    int _radiusFactor = 1;
};

} // namespace wm
