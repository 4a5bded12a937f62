#pragma once
// Demo helper: flies its object along a figure eight, so a trail has something to follow.

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class FigureEightMover : public Component {
public:
    Vec2 center{0, 0};    // world units
    Vec2 radius{3, 1.5f}; // world units, half the width and half the height of the figure
    float period = 4;     // seconds for one round

protected:
    void Update() override;

private:
    float elapsed_ = 0;
};

} // namespace wm
