#pragma once
// Holds the game while the player cannot see it (window hidden, minimised or behind another):
// no frames run, so game time, tweens and waits stand still, and the sound device holds every
// voice, music included. Coming back resumes exactly where it stopped.

namespace wm {

class Runtime;

class AwayPause {
public:
    explicit AwayPause(Runtime& runtime) : runtime_(runtime) {}

    // Called once a loop turn with what the display reports; true when the frame should run.
    bool update(bool inView);
    bool away() const { return away_; }

private:
    Runtime& runtime_;
    bool away_ = false;
};

} // namespace wm
