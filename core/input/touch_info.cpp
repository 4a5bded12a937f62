/*
 * Answers questions about a stored touch. World positions are worked out at each call from the
 * stored pixels, so they shift if the main camera moves in between.
 */
#include "core/input/touch_info.h"

#include "platform/camera/camera.h"
#include "platform/objects/transform.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace wm {

namespace {
Vec2 toWorld(Vec3 screen) {
    auto* cam = Camera::main();
    // Without a camera the pixel coordinates are returned unchanged.
    return cam ? cam->screenToWorldPoint(screen.xy()) : screen.xy();
}
} // namespace

double TouchInfo::TotalTime() const {
    // With no runtime there is no clock, and the duration is 0.
    auto* r = Runtime::tryCurrent();
    return r ? r->clock().realtime() - StartTime : 0.0;
}

Vec2 TouchInfo::StartPositionWorldPoint() const {
    return toWorld(StartPosition);
}

Vec2 TouchInfo::EndPositionWorldPoint() const {
    return toWorld(EndPosition);
}

bool TouchInfo::WasOnlyClicked(const Transform& t) const {
    return Phase == TouchPhase::Ended && !IsSwipe &&
           std::find(StartInstancesIds.begin(), StartInstancesIds.end(), t.instanceId()) !=
               StartInstancesIds.end();
}

} // namespace wm
