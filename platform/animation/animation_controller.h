#pragma once
// The animation states an Animator can play, read from "scenes/animations/<Name>.json".
// Shared by every animator that names it; never changed after loading.

#include "platform/animation/animation_property.h"
#include "platform/animation/animation_state.h"

#include <memory>
#include <string>
#include <vector>

namespace wm {

// One animated property of one object: a path from the animator's object ("." for itself).
struct AnimationChannel {
    std::string path;
    AnimationProperty property = AnimationProperty::Position;
};

class AnimationController {
public:
    std::string name;
    std::string defaultState; // empty for none
    std::vector<AnimationState> states;
    std::vector<AnimationChannel> channels; // every (path, property) some track animates

    // Index of the state, or -1.
    int find(const std::string& state) const;
    // Index of the channel, added when new.
    int channelFor(const std::string& path, AnimationProperty property);
};

using AnimationControllerRef = std::shared_ptr<const AnimationController>;

} // namespace wm
