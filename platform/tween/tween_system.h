#pragma once
// Advances every running tween once a frame in the animation phase, after the animators (so a
// tween wins over an animation of the same value), in game time or wall-clock time.

#include "platform/runtime/runtime.h"

#include <memory>
#include <vector>

namespace wm {

class GameObject;
class TweenState;

class TweenSystem : public FrameSystem {
public:
    explicit TweenSystem(Runtime& runtime) : runtime_(runtime) {}
    ~TweenSystem() override;

    // The system of the running game, or null without one.
    static TweenSystem* current();

    void add(std::shared_ptr<TweenState> tween);
    int killAll(const GameObject& o, bool complete);
    void animate(float dt) override;

    std::size_t activeCount() const;

private:
    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    double lastRealtime_ = 0;
};

} // namespace wm
