#pragma once
// One soft-body point led along a straight line, a physics step at a time, by a cloud. The point
// is placed directly on the line, so it drags its springs along; while the cloud is being
// dragged the movement holds still. Past the end it calls its callback and ends, or, without one,
// keeps the point at the end until it is stopped (that is what brings a dragged cloud back onto
// its drift path).

#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"

#include <functional>

namespace wm {

class PointMovement {
public:
    PointMovement(Rigidbody2D* point, Vec2 from, Vec2 to, float speed,
                  std::function<void()> callback = {});

    // One physics step; `paused` while the child drags the cloud.
    void step(bool paused);
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }
    Vec2 to() const { return to_; }

private:
    Ref<Rigidbody2D> point_;
    Vec2 from_, to_;
    float step_ = 0, t_ = 0;
    std::function<void()> callback_;
    bool running_ = true;
};

} // namespace wm
