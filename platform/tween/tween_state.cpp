/*
 * Runs one tween from its delay to its end. advance() uses up the delay, lets start() fix the
 * start and end values, steps through loops and writes the eased value with applyAt(). Reaching
 * the end, kill() and the owner's destruction all lead to finish(), which acts once: it calls
 * onComplete if the tween completed, then releases the waiters.
 */
#include "platform/tween/tween_state.h"

#include "platform/objects/game_object.h"
#include "platform/tasks/scheduler.h"

#include <cmath>

namespace wm {

std::shared_ptr<TweenState> TweenState::create(GameObject& owner, TweenChannel channel,
                                               TweenValues target, float duration) {
    std::shared_ptr<TweenState> s(new TweenState(owner, std::move(channel), target, duration));
    // Cannot be done in the constructor, where weak_from_this() is still empty because no
    // shared_ptr owns the object yet.
    s->watchOwner();
    return s;
}

TweenState::TweenState(GameObject& owner, TweenChannel channel, TweenValues target, float duration)
    : owner_(owner.weak_from_this()), ownerAddress_(&owner),
      ownerToken_(owner.destroyCancellationToken()), channel_(std::move(channel)), target_(target),
      duration_(duration) {}

TweenState::~TweenState() {
    ownerToken_.unregister(registration_);
}

void TweenState::watchOwner() {
    // The registered call-back holds only a weak pointer, so it does not keep the tween alive.
    std::weak_ptr<TweenState> weak = weak_from_this();
    // Runs inside the owner's destruction; finishing only queues the waiters.
    registration_ = ownerToken_.registerCallback([weak] {
        if (auto s = weak.lock()) s->abandon();
    });
}

bool TweenState::ownedBy(const GameObject& o) const {
    // The address alone is not enough: once the owner is freed, a new object may be placed at the
    // same address.
    return ownerAddress_ == &o && !owner_.expired();
}

std::shared_ptr<GameObject> TweenState::liveOwner() const {
    auto o = owner_.lock();
    // An object can be marked destroyed while a shared_ptr still holds it, so both are checked.
    return o && !o->isDestroyed() ? o : nullptr;
}

void TweenState::advance(float dt) {
    if (finished_) return;
    auto o = liveOwner();
    if (!o) return finish(false);
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // With 0.01 s of delay left and a frame of 0.016 s, delay_ becomes -0.006 and the tween
        // starts 0.006 s in.
        dt = -delay_; // what is left of this frame after the delay
        delay_ = 0;
    }
    if (!started_) start(*o);
    elapsed_ += dt;
    // Must come before the division below, as it also deals with a duration of 0.
    if (runLoops(*o)) return;
    applyAt(*o, loop_, elapsed_ / duration_);
}

// Moves past the loops that ended this frame; true when the whole tween ended.
bool TweenState::runLoops(GameObject& o) {
    // The loop below would never end with a duration of 0. An endless tween stays active here and
    // writes its end value on each call.
    if (duration_ <= 0) {
        applyAt(o, lastLoop(), 1);
        if (loops >= 0) finish(true);
        return true;
    }
    // A long frame may pass several loops: with duration 1, 3 loops and 2.3 s elapsed, loop_
    // reaches 2 with 0.3 s left over.
    while (elapsed_ >= duration_) {
        if (loops >= 0 && loop_ >= loops - 1) {
            applyAt(o, loop_, 1);
            finish(true);
            return true;
        }
        elapsed_ -= duration_;
        ++loop_;
    }
    return false;
}

void TweenState::start(GameObject& o) {
    started_ = true;
    from_ = channel_.read(o);
    to_ = from_;
    for (std::size_t i = 0; i < to_.size(); ++i)
        if (channel_.mask[i]) to_[i] = relative ? from_[i] + target_[i] : target_[i];
    if (channel_.angle && channel_.rotateMode == RotateMode::Shortest)
        to_[0] = from_[0] + std::remainder(to_[0] - from_[0], 360.f);
}

void TweenState::applyAt(GameObject& o, int loop, float progress) {
    // Odd loops retrace the same curve, so a Yoyo tween with an even loop count ends at its start
    // value.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    float e = evaluateEase(ease, backwards ? 1 - progress : progress, amplitude, period);
    TweenValues v = channel_.read(o);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (channel_.mask[i]) v[i] = from_[i] + (to_[i] - from_[i]) * e;
    channel_.write(o, v);
}

void TweenState::kill(bool complete) {
    if (finished_) return;
    if (!complete) return finish(false);
    if (auto o = liveOwner()) {
        // A tween killed during its delay has no start and end values yet.
        if (!started_) start(*o);
        applyAt(*o, lastLoop(), 1);
    }
    finish(true);
}

void TweenState::finish(bool completed) {
    if (finished_) return;
    // Set before the call-back runs, so a kill() from inside it returns at once.
    finished_ = true;
    completed_ = completed;
    ownerToken_.unregister(registration_);
    registration_ = 0;
    auto callback = std::move(onComplete);
    onComplete = nullptr; // what it captured goes now, not with the last handle
    if (completed && callback) callback();
    // Moved to a local list, so the loop no longer touches members while coroutines resume.
    auto waiting = std::move(waiters_);
    waiters_.clear();
    for (auto h : waiting) {
        if (auto* s = Scheduler::tryCurrent())
            s->post(h);
        else
            h.resume();
    }
}

} // namespace wm
