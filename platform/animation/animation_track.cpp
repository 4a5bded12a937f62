/*
 * Finds the key that holds at a given time and blends it with the following one, relying on the
 * keys being sorted.
 */
#include "platform/animation/animation_track.h"

#include <algorithm>

namespace wm {

std::size_t AnimationTrack::stepIndex(float time) const {
    // First key later than `time`; the one before it holds.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return it == keys.begin() ? 0 : std::size_t(it - keys.begin()) - 1;
}

AnimationValue AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    std::size_t i = stepIndex(time);
    // Covers times past the last key, before the first key and exactly on a key; what remains lies
    // strictly between two keys.
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    float span = b.time - a.time;
    // With keys 0 at 0 s and 1.2 at 0.3 s, time 0.15 gives t = 0.5 and a value of 0.6.
    float t = span > 0 ? (time - a.time) / span : 1;
    AnimationValue out{};
    for (std::size_t c = 0; c < out.size(); ++c)
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
    return out;
}

} // namespace wm
