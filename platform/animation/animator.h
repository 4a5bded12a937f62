#pragma once
// Plays the named states of an animation controller on its object and the object's children.
// Scene data: {"type": "Animator", "controller": "TalkBubble", "speed": 1}. The default state
// starts each time the animator is enabled; the animation system advances it once a frame, in
// game time, after Update and the resumed waits.

#include "platform/animation/animation_controller.h"
#include "platform/animation/animator_bindings.h"
#include "platform/objects/component.h"

#include <string>

namespace wm {

class Animator : public Component {
public:
    AnimationControllerRef controller; // "controller": scenes/animations/<Name>.json
    float speed = 1;                   // "speed": 0 holds the pose; negative plays backwards

    // Starts the state from its beginning, also when it is playing already. A state the
    // controller lacks is one warning and changes nothing.
    void Play(const std::string& state);
    // The objects go back to the pose they had when the animator started, and the default
    // state starts from its beginning.
    void Rebind();
    // Another controller: bound afresh (the rest pose is taken again) and its default started.
    void setController(AnimationControllerRef c);

    const std::string& currentState() const; // empty when none plays
    bool isPlaying(const std::string& state) const;
    bool hasState(const std::string& state) const;
    float stateTime() const { return time_; } // seconds into the current state
    // 0..1 over a non-looping state; a looping one counts its rounds past 1.
    float normalizedTime() const;
    // The current non-looping state has reached its end (true when no state plays).
    bool isFinished() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    void advance(float dt);
    bool ensureBound();
    void enter(int state, float time);
    void followTransitions();
    void applyPose() const;
    float sampleTime(const AnimationState& s) const;
    const AnimationState* current() const;
    void warnOnce(const std::string& key, const std::string& message) const;

    AnimatorBindings bindings_;
    AnimationControllerRef bound_; // the controller the bindings were made for
    int state_ = -1;
    float time_ = 0;
};

} // namespace wm
