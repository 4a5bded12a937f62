#pragma once
// Position, rotation and scale of a GameObject relative to its parent, in world units and
// degrees (counter-clockwise). z orders sprites that tie on sorting layer and order.

#include "platform/core/instance_id.h"
#include "platform/core/math.h"

#include <string_view>

namespace wm {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    InstanceId instanceId() const { return id_; }
    bool isDestroyed() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; } // degrees
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }
    // Turn about the object's own vertical axis, degrees (a card flip, a mirrored animal). The
    // camera looks straight on, so a turn narrows the object's x by cos(turn): at 90 it is an
    // edge, past 90 it is mirrored and shows its back. Everything that reads the transform
    // (drawing, colliders, children) sees it.
    float localTurnY() const { return localTurnY_; }
    void setLocalTurnY(float degrees);
    // The back faces the camera: an odd number of this object and its parents are turned past
    // a quarter (a plain negative scale is a mirror, not a back).
    bool showsBack() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const; // world degrees
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const; // rotation only
    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(float degrees) { localRotation_ += degrees; }

    Transform* parent() const;
    // Keeps the world position, rotation and scale when `worldPositionStays`.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A descendant by "a/b/c" path, inactive ones included.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

private:
    GameObject& owner_;
    InstanceId id_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    float localTurnY_ = 0;
    float turnFactor_ = 1; // cos(localTurnY_)

    // Local scale with the turn applied.
    Vec2 turnedScale() const { return {localScale_.x * turnFactor_, localScale_.y}; }
};

} // namespace wm
