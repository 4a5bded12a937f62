#pragma once
// A window character shown beside its window (the farm house's animals, the stall's fruits)
// glides back into it rather than waiting there; a finger taking hold of it, or a jump straight
// home, stops the glide. Only its own tween is stopped: other tweens of the object run on.

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace wm {

class Transform;

class WindowGlide {
public:
    static constexpr float kSeconds = 0.45f;

    void to(Transform& t, Vec3 home);
    void stop();
    bool running() const { return _tween.isActive(); }

private:
    Tween _tween;
};

} // namespace wm
