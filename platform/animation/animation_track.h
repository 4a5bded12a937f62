#pragma once
// One property of one object over time: keyframes sorted by time.

#include "platform/animation/animation_property.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace wm {

using AnimationValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;         // seconds from the start of the state
    AnimationValue value{}; // position x y z, rotation, scale x y, colour r g b a, active 0/1
    std::string sprite;     // sprite tracks: the sprite's name
};

class AnimationTrack {
public:
    std::string path = "."; // from the animator's object; "." is the object itself
    AnimationProperty property = AnimationProperty::Position;
    int channel = -1;           // index of (path, property) in the controller
    int components = 1;         // values used: position 2 (keeps z) or 3, scale 2, colour 4, else 1
    std::vector<Keyframe> keys; // at least one, sorted by time

    // Linear between the neighbouring keys; the first value before it, the last after it.
    AnimationValue sample(float time) const;
    // The last key at or before `time` (the first key before the first).
    std::size_t stepIndex(float time) const;
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
};

} // namespace wm
