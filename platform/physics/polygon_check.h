#pragma once
// Checks outlines before they reach Box2D (which asserts on degenerate polygons) and cuts
// convex outlines into pieces of at most Box2D's vertex limit.

#include "platform/core/math.h"

#include <string>
#include <vector>

namespace wm {

class PolygonCheck {
public:
    static constexpr int kMaxPieceVertices = 8;
    static constexpr float kMinEdge = 0.01f; // world units; Box2D welds closer points
    static constexpr float kMinArea = 1e-4f; // square world units

    // Empty when the outline makes a usable convex shape, else what is wrong with it.
    static std::string problem(const std::vector<Vec2>& outline);
    static float signedArea(const std::vector<Vec2>& outline); // positive counter-clockwise
    static void makeCounterClockwise(std::vector<Vec2>& outline);
    // Fan pieces of a convex, counter-clockwise outline sharing its first vertex.
    static std::vector<std::vector<Vec2>> split(const std::vector<Vec2>& outline,
                                                int maxVertices = kMaxPieceVertices);
};

} // namespace wm
