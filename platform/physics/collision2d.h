#pragma once
// What a collision call-back receives: the other collider and body, where they touched and how
// fast they met. Filled at the first contact, after the physics step.

#include "platform/core/math.h"

#include <vector>

namespace wm {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;       // world units
    Vec2 normal;      // from the receiving collider towards the other one
    float separation; // world units, negative when overlapping
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the other object's collider
    Collider2D* otherCollider = nullptr;   // the receiving collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body; null when static
    Rigidbody2D* otherRigidbody = nullptr; // the receiving collider's body
    Vec2 relativeVelocity;                 // other minus receiver at the contact, units/s
    std::vector<ContactPoint2D> contacts;

    GameObject& gameObject() const; // the other collider's object
    Transform& transform() const;
};

} // namespace wm
