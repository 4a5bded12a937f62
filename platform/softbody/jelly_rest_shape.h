#pragma once
// The rest shape of a soft body: where its ring points sit around the centre, how big their
// circles are, and where each outline point lies on the sprite's rectangle.

#include "platform/core/math.h"

#include <vector>

namespace wm {

class JellyRestShape {
public:
    // `half`: half the sprite's size in world units; `radiusShare`: ring circle radius as a share
    // of the smaller half-size (grown where needed so neighbouring circles overlap).
    static JellyRestShape make(Vec2 half, int pointCount, float radiusShare, float rotationDegrees);

    Vec2 half;                 // world units
    float radius = 0;          // ring circle radius, world units
    std::vector<Vec2> offsets; // ring point centres from the centre, world units, turned
    std::vector<Vec2> uv;      // each outline point on the sprite, 0..1, origin bottom-left
    float area = 0;            // of the polygon through the ring point centres

private:
    // Evenly along the ellipse one radius inside the sprite's, so the collision edge is its edge.
    static std::vector<Vec2> centres(Vec2 half, float radius, int pointCount);
};

} // namespace wm
