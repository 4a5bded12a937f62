#pragma once
// The channels the tween factories use: transform values, a renderer's colour, a plain value.

#include "platform/tween/tween_channel.h"

#include <array>
#include <functional>

namespace wm {

class TweenChannels {
public:
    // Position x, y, z; `axes` picks the ones that move.
    static TweenChannel position(bool local, std::array<bool, 3> axes = {true, true, true});
    static TweenChannel scale();
    // Local turn about the vertical axis, degrees, not wrapped: 0 to 180 is half a flip.
    static TweenChannel turnY();
    static TweenChannel rotation(bool local, RotateMode mode);
    // The colour of the object's renderer (see RenderTargets); `alphaOnly` for fades.
    static TweenChannel color(bool alphaOnly);
    // A number the caller applies; starts at `from`.
    static TweenChannel value(float from, std::function<void(float)> apply);
};

} // namespace wm
