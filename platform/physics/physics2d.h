#pragma once
// Queries of the physics world. Triggers count; layers outside the mask do not (by default the
// "Ignore Raycast" layer is left out). Results come in collider creation order, nearest first
// for ray casts, so they do not depend on Box2D's internal tree layout.

#include "platform/core/math.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/raycast_hit2d.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace wm {

class Collider2D;

class Physics2D {
public:
    static constexpr std::uint32_t kDefaultRaycastLayers = PhysicsSettings::kDefaultRaycastLayers;
    static constexpr std::uint32_t kAllLayers = PhysicsSettings::kAllLayers;

    // Every collider containing the point (world units).
    static std::vector<Collider2D*>
    overlapPointAll(Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* overlapPoint(Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);

    // Every collider along the ray, nearest first, including those that contain the origin
    // (distance 0). A zero direction finds the colliders at the origin.
    static std::vector<RaycastHit2D>
    raycastAll(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = kDefaultRaycastLayers);

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
};

} // namespace wm
