#pragma once

namespace wm {

// `count` particles at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    constexpr bool operator==(const ParticleBurst&) const = default;
};

} // namespace wm
