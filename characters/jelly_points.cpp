/*
 * Reads the soft body's points through a reference to the swipe component and keeps no copy of
 * them. Both count() and point() lock that reference on each call, and the other methods build on
 * these two, so an unbound or vanished swipe component simply looks like an empty list.
 */
#include "characters/jelly_points.h"

#include "core/input/swipe_entity_controller.h"
#include "platform/objects/transform.h"
#include "platform/physics/rigidbody2d.h"

#include <algorithm>

namespace wm {

namespace {
Rigidbody2D* bodyOf(const Ref<Rigidbody2D>& body) {
    return body.get();
}

bool usable(const Rigidbody2D* body) {
    return body && !body->isDestroyed();
}
} // namespace

void JellyPoints::bind(SwipeEntityController* swipe) {
    _swipe = swipe;
}

bool JellyPoints::bound() const {
    return bool(_swipe);
}

int JellyPoints::count() const {
    auto swipe = _swipe.lock();
    return swipe ? int(swipe->PointsRigids.size()) : 0;
}

Rigidbody2D* JellyPoints::point(int index) const {
    auto swipe = _swipe.lock();
    // Out of range gives null, as does an empty entry, so callers must check the result.
    if (!swipe || index < 0 || index >= int(swipe->PointsRigids.size())) return nullptr;
    return bodyOf(swipe->PointsRigids[std::size_t(index)]);
}

std::vector<InstanceId> JellyPoints::transformIds() const {
    // Empty entries are skipped, so the result can be shorter than count() and its positions need
    // not match point indices.
    std::vector<InstanceId> ids;
    for (int i = 0; i < count(); ++i)
        if (auto* body = point(i)) ids.push_back(body->transform().instanceId());
    return ids;
}

bool JellyPoints::anyIn(const std::vector<InstanceId>& hits) const {
    for (InstanceId id : transformIds())
        if (std::find(hits.begin(), hits.end(), id) != hits.end()) return true;
    return false;
}

void JellyPoints::move(int index, Vec2 delta) const {
    auto* body = point(index);
    // A nudge, not a throw: the point jumps and the springs make the hop; a move through
    // movePosition would keep its speed and launch the whole body.
    if (usable(body)) body->setPosition(body->position() + delta);
}

void JellyPoints::pullRingToCentre(float fraction) const {
    auto* centre = point(0);
    if (!usable(centre)) return;
    Vec2 c = centre->position();
    // Starts at 1 because point 0 is the target itself. With the centre at x 0 and fraction 0.25,
    // a point at x 4 is sent to 3.
    for (int i = 1; i < count(); ++i) {
        auto* body = point(i);
        if (!usable(body)) continue;
        Vec2 p = body->position();
        body->movePosition(p + (c - p) * fraction);
    }
}

} // namespace wm
