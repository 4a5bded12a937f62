#pragma once
// Tweens: a transform value or a renderer's colour changed over time along an easing curve.
//
//   Tween::scale(transform(), 0, 0.3f).setEase(Ease::InExpo);
//   Tween::rotateLocal(transform(), -360 * count, 3, RotateMode::Beyond360)
//       .setRelative().setEase(Ease::OutFlash);
//   co_await Tween::moveY(container, y, 2).setEase(Ease::OutElastic, 1, 1).ToTask();
//
// A tween starts running at once (its start value is read when its delay is over), advances in
// the animation phase of every frame, in game time unless asked for wall-clock time, and ends
// with its object: when the object is destroyed the tween stops where it is, its completion
// call-back is not called, and whoever awaits it goes on at once. The default ease is OutQuad.

#include "platform/core/math.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_channel.h"

#include <functional>
#include <memory>

namespace wm {

class GameObject;
class Transform;
class TweenState;

class Tween {
public:
    // An empty handle: inactive, and awaiting it completes at once.
    Tween() = default;

    // World position (move) or local position (moveLocal), in world units.
    static Tween move(Transform& t, Vec3 to, float duration);
    static Tween moveLocal(Transform& t, Vec3 to, float duration);
    // One world axis only; the others stay free for anything else to change.
    static Tween moveX(Transform& t, float x, float duration);
    static Tween moveY(Transform& t, float y, float duration);
    // Local scale.
    static Tween scale(Transform& t, Vec2 to, float duration);
    static Tween scale(Transform& t, float to, float duration);
    // Local turn about the vertical axis to `degrees` (see Transform::setLocalTurnY).
    static Tween turnY(Transform& t, float degrees, float duration);
    // Rotation about z in degrees, world or local; Beyond360 turns 720 degrees twice round.
    static Tween rotate(Transform& t, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween rotateLocal(Transform& t, float degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // The colour, or only the alpha, of the object's renderer.
    static Tween color(GameObject& o, Color to, float duration);
    static Tween fade(GameObject& o, float alpha, float duration);
    // Any number, handed to `apply` every frame; the tween lives as long as `owner`.
    static Tween value(GameObject& owner, float from, float to, float duration,
                       std::function<void(float)> apply);

    // Ends every running tween of the object; returns how many.
    static int killAll(GameObject& o, bool complete = false);

    // Settings, chained right after creation.
    Tween& setEase(Ease ease, float amplitude = kDefaultEaseAmplitude,
                   float period = kDefaultEasePeriod);
    Tween& setDelay(float seconds);
    // Runs `count` times (-1: for ever); Yoyo runs every second time backwards.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // The target is a change from the start value rather than the end value.
    Tween& setRelative(bool relative = true);
    // Wall-clock time: runs on while game time is paused or slowed.
    Tween& setUnscaledTime(bool unscaled = true);
    // Called once when the tween reaches its end (or is killed with `complete`).
    Tween& onComplete(std::function<void()> callback);

    // Stops the tween where it is, or with `complete` at its end value, calling onComplete.
    void Kill(bool complete = false);
    // Running, or waiting for its delay.
    bool isActive() const;
    // Reached its end (or was killed with `complete`).
    bool isCompleted() const;
    // Completes when the tween has ended, however it ended.
    Task<> ToTask() const;

private:
    static Tween make(GameObject& owner, TweenChannel channel, TweenValues target, float duration);
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<TweenState> state_;
};

} // namespace wm
