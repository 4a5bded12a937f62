#include "world/sky/point_movement.h"

#include "platform/core/clock.h"

#include <algorithm>
#include <cmath>

namespace wm {

PointMovement::PointMovement(Rigidbody2D* point, Vec2 from, Vec2 to, float speed,
                             std::function<void()> callback)
    : point_(point), from_(from), to_(to), callback_(std::move(callback)) {
    float distance = Vec2::distance(from, to);
    float dt = float(Clock::kFixedStep);
    // A movement of no length is over at its first step.
    step_ = distance > 1e-6f && std::isfinite(speed) ? speed / distance * dt : 2;
}

void PointMovement::step(bool paused) {
    if (!running_) return;
    auto point = point_.lock();
    if (!point || point->isDestroyed()) {
        running_ = false;
        return;
    }
    // The point is placed, and given the speed of its path, so its springs see it move smoothly
    // instead of winding up a speed it never shows.
    if (t_ <= 1) {
        if (paused) return;
        t_ += step_;
        point->setPosition(Vec2::lerp(from_, to_, std::clamp(t_, 0.0f, 1.0f)));
        point->setVelocity(t_ <= 1 ? (to_ - from_) * (step_ / float(Clock::kFixedStep)) : Vec2{});
        return;
    }
    if (!paused) {
        point->setPosition(to_);
        point->setVelocity({});
    }
    if (!callback_) return;
    running_ = false;
    auto done = std::move(callback_);
    done();
}

} // namespace wm
