#include "platform/softbody/jelly_shape_keeper.h"

#include "platform/physics/rigidbody2d.h"

#include <cmath>

namespace wm {

namespace {

// Pull towards the turned rest shape, relative to the springs' frequency.
constexpr float kShapeFrequency = 1.6f;
// How deep, as a share of its rest distance from the middle, a dragged point may go.
constexpr float kDeepestPoke = 0.6f;
// Neighbours either side of a dragged point that keep their places around it, and how firmly.
constexpr int kGripReach = 2;
constexpr float kGripWeight = 0.6f;
// A finger on the centre carries the ring half as far as the centre: enough not to crush the
// ring against what is in the way, little enough that a tug on the middle still stretches.
constexpr float kCarryShare = 0.5f;

} // namespace

void JellyShapeKeeper::beforeStep(Rigidbody2D* centre, const std::vector<Rigidbody2D*>& ring,
                                  const std::vector<Vec2>& restOffsets, float frequency,
                                  float dampingRatio, float dt) {
    if (ring.empty() || ring.size() != restOffsets.size()) return;
    centre_ = centre;
    ring_ = &ring;
    rest_ = &restOffsets;
    gripped_.assign(ring.size(), false);
    Fit f = fit();
    carryWithCentre();
    pushAheadOfDraggedPoints(f, dt);
    pullTowardsRestShape(f, frequency, dampingRatio);
}

JellyShapeKeeper::Fit JellyShapeKeeper::fit() const {
    const auto& ring = *ring_;
    const auto& rest = *rest_;
    Fit f;
    for (auto* b : ring) {
        f.centroid += b->position();
        f.velocity += b->velocity();
    }
    f.centroid = f.centroid / float(ring.size());
    f.velocity = f.velocity / float(ring.size());
    // The turn that best lays the rest shape over the points (least squares).
    float sumCross = 0, sumDot = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Vec2 q = ring[i]->position() - f.centroid, r = rest[i];
        sumCross += r.x * q.y - r.y * q.x;
        sumDot += r.x * q.x + r.y * q.y;
    }
    float len = std::sqrt(sumCross * sumCross + sumDot * sumDot);
    if (len > 1e-9f) {
        f.cos = sumDot / len;
        f.sin = sumCross / len;
    }
    return f;
}

void JellyShapeKeeper::carryWithCentre() {
    auto target = centre_ ? centre_->pendingMoveTarget() : std::nullopt;
    if (!target) return;
    Vec2 delta = (*target - centre_->position()) * kCarryShare;
    centre_->guideTo(*target);
    const auto& ring = *ring_;
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (!ring[i]->hasPendingMove()) {
            ring[i]->guideTo(ring[i]->position() + delta);
            gripped_[i] = true;
        }
}

void JellyShapeKeeper::pushAheadOfDraggedPoints(const Fit& fit, float dt) {
    const auto& ring = *ring_;
    const auto& rest = *rest_;
    std::size_t n = ring.size();
    Vec2 push;
    for (std::size_t i = 0; i < n; ++i) {
        auto target = ring[i]->pendingMoveTarget();
        if (!target || gripped_[i]) continue;
        Vec2 outward = fit.slot(rest[i]) - fit.centroid;
        float restDepth = outward.length();
        if (restDepth < 1e-6f) continue;
        outward = outward / restDepth;
        float depth = Vec2::dot(*target - fit.centroid, outward);
        float allowed = restDepth * kDeepestPoke;
        Vec2 goal = *target;
        if (depth < allowed) {
            push += outward * (depth - allowed);
            goal += outward * (allowed - depth);
        }
        // Without its weight: the springs may bend a ring point's path a little, which keeps
        // the ring in order where a finger drives hard into a corner.
        ring[i]->guideTo(goal);
        for (int side : {-1, 1})
            for (int k = 1; k <= kGripReach; ++k) {
                std::size_t j = (i + n + std::size_t(side * k)) % n;
                if (ring[j]->hasPendingMove()) continue;
                Vec2 around = goal + fit.slot(rest[j]) - fit.slot(rest[i]);
                ring[j]->guideTo(Vec2::lerp(ring[j]->position(), around, kGripWeight / float(k)));
                gripped_[j] = true;
            }
    }
    if (push.lengthSquared() == 0) return;
    Vec2 dv = push / dt;
    for (auto* b : ring)
        if (!b->hasPendingMove()) b->setVelocity(b->velocity() + dv);
    if (centre_ && !centre_->hasPendingMove()) centre_->setVelocity(centre_->velocity() + dv);
}

void JellyShapeKeeper::pullTowardsRestShape(const Fit& fit, float frequency, float dampingRatio) {
    float omega = 2 * kPi * frequency * kShapeFrequency;
    float k = omega * omega, d = 2 * dampingRatio * omega;
    auto pull = [&](Rigidbody2D& b, Vec2 goal) {
        Vec2 a = (goal - b.position()) * k - (b.velocity() - fit.velocity) * d;
        b.addForce(a * b.mass());
    };
    const auto& ring = *ring_;
    for (std::size_t i = 0; i < ring.size(); ++i)
        pull(*ring[i], fit.slot((*rest_)[i]));
    // A centre a finger holds follows the finger, not the shape.
    if (centre_ && !centre_->hasPendingMove()) pull(*centre_, fit.centroid);
}

} // namespace wm
