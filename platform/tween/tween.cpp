/*
 * Builds tweens and offers the handle that configures, ends and awaits them. Each factory pairs a
 * channel, which reads and writes the object, with a target in the same four slots and passes both
 * to make(). That creates the shared TweenState and adds it to the current TweenSystem. The handle
 * only points at this state, so copies steer the same tween and dropping them does not stop it. On
 * an empty handle the setters and Kill() do nothing.
 */
#include "platform/tween/tween.h"

#include "platform/animation/render_targets.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_channels.h"
#include "platform/tween/tween_state.h"
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

float checkedSeconds(float seconds, const char* what, const GameObject& o) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::warning("tween on '{}': {} {} is not a number of seconds >= 0; using 0", o.path(), what,
                 seconds);
    return 0;
}

struct TweenAwaiter {
    std::shared_ptr<TweenState> state;
    // A finished tween must not suspend its awaiter: finish() hands out the waiter list once, so a
    // handle added later would never be resumed.
    bool await_ready() const { return state->finished(); }
    void await_suspend(std::coroutine_handle<> h) const { state->addWaiter(h); }
    void await_resume() const {}
};

// Takes the state by value: the handle ToTask was called on may be gone before the end.
Task<> waitFor(std::shared_ptr<TweenState> state) {
    co_await TweenAwaiter{std::move(state)};
}

} // namespace

Tween Tween::make(GameObject& owner, TweenChannel channel, TweenValues target, float duration) {
    // A NaN or infinite target would be written into the object on every frame. With the mask
    // cleared the tween changes no slot, yet it still runs for its duration and completes, so code
    // waiting for it goes on as usual.
    if (!std::all_of(target.begin(), target.end(), [](float v) { return std::isfinite(v); })) {
        Log::warning("tween on '{}': the {} target is not finite; the tween does nothing",
                     owner.path(), channel.what);
        target = {};
        channel.mask = {};
    }
    auto state = TweenState::create(owner, std::move(channel), target,
                                    checkedSeconds(duration, "duration", owner));
    if (auto* system = TweenSystem::current())
        system->add(state);
    else
        state->abandon(); // no running game: nothing would ever advance it
    return Tween(std::move(state));
}

Tween Tween::move(Transform& t, Vec3 to, float duration) {
    return make(t.gameObject(), TweenChannels::position(false), {to.x, to.y, to.z, 0}, duration);
}

Tween Tween::moveLocal(Transform& t, Vec3 to, float duration) {
    return make(t.gameObject(), TweenChannels::position(true), {to.x, to.y, to.z, 0}, duration);
}

// The zeros in the target are ignored because the mask leaves those slots out. x sits in slot 0
// here, while moveY() puts its value in slot 1; slot and mask have to agree.
Tween Tween::moveX(Transform& t, float x, float duration) {
    return make(t.gameObject(), TweenChannels::position(false, {true, false, false}), {x, 0, 0, 0},
                duration);
}

Tween Tween::moveY(Transform& t, float y, float duration) {
    return make(t.gameObject(), TweenChannels::position(false, {false, true, false}), {0, y, 0, 0},
                duration);
}

Tween Tween::scale(Transform& t, Vec2 to, float duration) {
    return make(t.gameObject(), TweenChannels::scale(), {to.x, to.y, 0, 0}, duration);
}

Tween Tween::scale(Transform& t, float to, float duration) {
    return scale(t, Vec2{to, to}, duration);
}

Tween Tween::turnY(Transform& t, float degrees, float duration) {
    return make(t.gameObject(), TweenChannels::turnY(), {degrees, 0, 0, 0}, duration);
}

// The mode matters once the tween starts: from 0 to 270 degrees, Shortest goes to -90 and
// Beyond360 turns the full 270.
Tween Tween::rotate(Transform& t, float degrees, float duration, RotateMode mode) {
    return make(t.gameObject(), TweenChannels::rotation(false, mode), {degrees, 0, 0, 0}, duration);
}

Tween Tween::rotateLocal(Transform& t, float degrees, float duration, RotateMode mode) {
    return make(t.gameObject(), TweenChannels::rotation(true, mode), {degrees, 0, 0, 0}, duration);
}

Tween Tween::color(GameObject& o, Color to, float duration) {
    auto channel = TweenChannels::color(false);
    // This lookup only decides whether to warn and clear the mask. The channel does not keep the
    // result and finds the renderer again on each read and write.
    if (!RenderTargets::findColor(o).valid()) {
        Log::warning("colour tween on '{}': the object has no renderer; the tween does nothing",
                     o.path());
        channel.mask = {};
    }
    return make(o, std::move(channel), {to.r, to.g, to.b, to.a}, duration);
}

Tween Tween::fade(GameObject& o, float alpha, float duration) {
    auto channel = TweenChannels::color(true);
    if (!RenderTargets::findColor(o).valid()) {
        Log::warning("fade on '{}': the object has no renderer; the tween does nothing", o.path());
        channel.mask = {};
    }
    // Alpha belongs in slot 3, the one slot the fade mask leaves on.
    return make(o, std::move(channel), {0, 0, 0, alpha}, duration);
}

// The start value travels inside the channel, not in the target. With setRelative() the end is
// therefore from + to.
Tween Tween::value(GameObject& owner, float from, float to, float duration,
                   std::function<void(float)> apply) {
    return make(owner, TweenChannels::value(from, std::move(apply)), {to, 0, 0, 0}, duration);
}

int Tween::killAll(GameObject& o, bool complete) {
    auto* system = TweenSystem::current();
    // Without a current system there is nothing to end, so the count is 0.
    return system ? system->killAll(o, complete) : 0;
}

// Non-finite arguments fall back to the defaults, since they could turn the eased value into NaN
// and carry it into the object.
Tween& Tween::setEase(Ease ease, float amplitude, float period) {
    if (state_) {
        state_->ease = ease;
        state_->amplitude = std::isfinite(amplitude) ? amplitude : kDefaultEaseAmplitude;
        state_->period = std::isfinite(period) ? period : kDefaultEasePeriod;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // Negative and non-finite delays count as no delay. A NaN kept here would fail the delay_ > 0
    // test in advance(), and an infinite one would never run out.
    if (state_) state_->setDelay(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (state_) {
        // Any negative count is stored as -1, for ever, and 0 is raised to 1, so lastLoop() does
        // not return a negative index for a finite tween.
        state_->loops = count < 0 ? -1 : std::max(count, 1);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    // Read once, in TweenState::start(); changing it on a tween already under way has no effect on
    // the end value.
    if (state_) state_->relative = relative;
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (state_) state_->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    // Replaces an earlier call-back. On a tween that has ended the new one is dropped, neither
    // called nor stored, because finish() has already run.
    if (state_ && !state_->finished()) state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (state_) state_->kill(complete);
}

bool Tween::isActive() const {
    return state_ && !state_->finished();
}

bool Tween::isCompleted() const {
    // False after a plain Kill() or the loss of the owner, though isActive() is false then too.
    return state_ && state_->completed();
}

Task<> Tween::ToTask() const {
    if (!state_) return Task<>::completed();
    // Passes a copy of the shared pointer, so the state outlives this handle for as long as the
    // task waits.
    return waitFor(state_);
}

} // namespace wm
