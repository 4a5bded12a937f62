#pragma once
// Geometry of a soft body's outline: area, and whether it is still a sound ring (every wedge
// from the centre turns the same way, no edge crosses another).

#include "platform/core/math.h"

#include <vector>

namespace wm {

class RingShape {
public:
    static float area(const std::vector<Vec2>& ring); // positive for counter-clockwise
    // Each consecutive pair of points turns counter-clockwise around `center`, once round.
    static bool isStarAround(Vec2 center, const std::vector<Vec2>& ring);
    // No two non-neighbouring edges cross.
    static bool isSimple(const std::vector<Vec2>& ring);
};

} // namespace wm
