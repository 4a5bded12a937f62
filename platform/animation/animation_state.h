#pragma once
// A named state of an animation controller: its clip (tracks), whether it loops, and the state
// that follows when a non-looping one ends.

#include "platform/animation/animation_track.h"

#include <string>
#include <vector>

namespace wm {

struct AnimationState {
    std::string name;
    bool loop = false;
    float length = 0; // seconds; the last key's time unless the data gives it
    std::string next; // played when a non-looping state ends; empty for none
    std::vector<AnimationTrack> tracks;
    // False when the data of the state is broken: it can be played, but moves nothing.
    bool usable = true;
};

} // namespace wm
