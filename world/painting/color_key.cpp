#include "world/painting/color_key.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace wm {
namespace {

int byte(float channel) {
    // A NaN channel is a broken palette entry, not a reason to name garbage.
    if (!(channel == channel)) return 0;
    return int(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::string ColorKey::Of(Color c) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

std::string ColorKey::Text(Color c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

} // namespace wm
