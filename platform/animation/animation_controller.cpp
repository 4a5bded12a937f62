/*
 * Linear lookups over a controller's states and channels, where the first match wins.
 */
#include "platform/animation/animation_controller.h"

namespace wm {

int AnimationController::find(const std::string& state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

// Only appends, so indices given out earlier stay valid: the first new pair gets 0, the next 1,
// and a repeat its old index.
int AnimationController::channelFor(const std::string& path, AnimationProperty property) {
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].path == path && channels[i].property == property) return int(i);
    channels.push_back({path, property});
    return int(channels.size()) - 1;
}

} // namespace wm
