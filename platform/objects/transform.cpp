/*
 * Converts between an object's local space and the world by following the parent links of the
 * object tree. Only local values are stored; world position, rotation and scale are worked out on
 * each call, and the world setters convert back to local values against the current parent. A
 * point is scaled, rotated and then offset at each level going up, and the inverse undoes this
 * from the root down. Changing the parent relinks through GameObject::reparent, then recomputes
 * the local values if the world placement is to stay.
 */
#include "platform/objects/transform.h"

#include "platform/objects/game_object.h"

#include <algorithm>
#include <cmath>

namespace wm {

Transform::Transform(GameObject& owner) : owner_(owner), id_(nextInstanceId()) {}

bool Transform::isDestroyed() const {
    return owner_.isDestroyed();
}

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

void Transform::setLocalTurnY(float degrees) {
    // Infinity or NaN would give a NaN factor that spreads to every point and scale below, so the
    // previous turn is kept.
    if (!std::isfinite(degrees)) return;
    localTurnY_ = degrees;
    // 60 degrees gives 0.5, 180 gives -1. Near 90 rounding can leave a tiny negative value, which
    // showsBack would count as turned over.
    turnFactor_ = std::cos(degrees * kDegToRad);
    // Exactly edge-on at a quarter turn, whatever the float rounding says.
    if (std::fabs(turnFactor_) < 1e-6f) turnFactor_ = 0;
}

bool Transform::showsBack() const {
    bool back = false;
    for (const Transform* t = this; t; t = t->parent())
        if (t->turnFactor_ < 0) back = !back;
    return back;
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 scale = turnedScale();
    // With scale (2, 1), rotation 90 and position (5, 0), the local point (1, 0) becomes (2, 0),
    // then (0, 2), then (5, 2) in the parent's space.
    Vec2 p{local.x * scale.x, local.y * scale.y};
    p = rotateDegrees(p, localRotation_) + localPosition_.xy();
    if (auto* par = parent()) return par->transformPoint(p);
    return p;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    // The recursion reaches the root first, so p is in the parent's space when this level is
    // undone.
    Vec2 p = parent() ? parent()->inverseTransformPoint(world) : world;
    p = rotateDegrees(p - localPosition_.xy(), -localRotation_);
    // An axis collapsed by a zero scale or an edge-on turn has no inverse; it yields 0 instead of
    // infinity.
    auto safeDiv = [](float v, float s) { return std::fabs(s) > 1e-8f ? v / s : 0.0f; };
    Vec2 scale = turnedScale();
    return {safeDiv(p.x, scale.x), safeDiv(p.y, scale.y)};
}

Vec2 Transform::transformDirection(Vec2 local) const {
    return rotateDegrees(local, rotation());
}

Vec3 Transform::position() const {
    float z = localPosition_.z;
    for (auto* p = parent(); p; p = p->parent())
        z += p->localPosition_.z;
    // The object's own rotation and scale do not move its origin, so only the parent transforms
    // it.
    Vec2 xy = parent() ? parent()->transformPoint(localPosition_.xy()) : localPosition_.xy();
    return {xy, z};
}

void Transform::setPosition(Vec3 world) {
    float parentZ = 0;
    for (auto* p = parent(); p; p = p->parent())
        parentZ += p->localPosition_.z;
    Vec2 xy = parent() ? parent()->inverseTransformPoint(world.xy()) : world.xy();
    // z is a plain sum along the chain, untouched by scale or rotation: world z 5 under parents
    // adding up to 3 is stored as 2.
    localPosition_ = {xy, world.z - parentZ};
}

float Transform::rotation() const {
    float r = localRotation_;
    // The sum is not wrapped: 270 under 180 reads as 450.
    for (auto* p = parent(); p; p = p->parent())
        r += p->localRotation_;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent() ? parent()->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 s = turnedScale();
    for (auto* p = parent(); p; p = p->parent()) {
        Vec2 ps = p->turnedScale();
        // Multiplied axis by axis; rotations between the levels are not taken into account.
        s = {s.x * ps.x, s.y * ps.y};
    }
    return s;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (owner_.isDestroyed()) return;
    if (newParent == parent()) return;
    // A parent may not become its own descendant.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;
    // Taken before relinking, because afterwards the same calls would measure against the new
    // parent.
    Vec3 pos = position();
    float rot = rotation();
    // The own turn stays the object's own; the parents' part of the scale moves into localScale.
    Vec2 oldParentScale = parent() ? parent()->lossyScale() : Vec2{1, 1};
    // Local scale 2 under a parent of 3 gives 6; under a new parent of 2 it is stored as 3 below.
    Vec2 scale{localScale_.x * oldParentScale.x, localScale_.y * oldParentScale.y};
    owner_.reparent(newParent ? &newParent->owner_ : nullptr);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec2 ps = parent() ? parent()->lossyScale() : Vec2{1, 1};
        // A parent scale near zero cannot be divided out, so the value is kept undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y)};
    }
}

int Transform::childCount() const {
    return int(owner_.children_.size());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[std::size_t(index)]->transform_;
}

int Transform::siblingIndex() const {
    auto* p = owner_.parent_;
    // Roots have no sibling list here and answer 0.
    if (!p) return 0;
    auto& sib = p->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &owner_) return int(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    auto* p = owner_.parent_;
    if (!p) return;
    auto& sib = p->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == &owner_; });
    if (it == sib.end()) return;
    auto keep = *it;
    sib.erase(it);
    // Clamped after the removal: moving A in A, B, C to index 2 leaves B, C and then gives B, C,
    // A.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, keep);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        // Takes one name per round. The first child with that name wins and there is no
        // backtracking to a namesake; a missing name ends the loop with null, and an empty path
        // returns this transform.
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : cur->owner_.children_)
            if (ch->name() == part) {
                next = &ch->transform_;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not its own child; setParent therefore tests that
    // case separately.
    for (auto* p = parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

} // namespace wm
