#pragma once
// Advances every enabled Animator once a frame, in the animation phase (after Update and the
// resumed waits, before LateUpdate), and remembers which data warnings were given in this run.

#include "platform/runtime/runtime.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace wm {

class Animator;

class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(Runtime&) {}

    // The system of the running game, or null without one.
    static AnimationSystem* current();

    void add(Animator* a);
    void remove(Animator* a);
    void animate(float dt) override;

    // True the first time a key is given in this run: data problems are told once.
    bool firstWarning(const std::string& key) { return warned_.insert(key).second; }

    std::size_t animatorCount() const;

private:
    std::vector<Animator*> animators_; // null where one left during a pass
    std::unordered_set<std::string> warned_;
    bool iterating_ = false;
};

} // namespace wm
