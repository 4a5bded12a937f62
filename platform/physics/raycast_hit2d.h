#pragma once

#include "platform/core/math.h"

namespace wm {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;         // world units; the origin for shapes that contain it
    Vec2 normal;        // zero for shapes that contain the origin
    float distance = 0; // world units from the origin
    float fraction = 0; // of the cast's length
};

} // namespace wm
