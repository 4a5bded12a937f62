/*
 * Plays one state at a time by keeping an index and a clock, and writes the sampled tracks to the
 * bound objects. Entering a state just sets those two; the pose follows when the animation system
 * next calls advance, which moves the clock, follows finished states to their successors and
 * applies the result. Bindings belong to one particular controller, so entry points call
 * ensureBound before they look up a state.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(Animator, [](auto& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
})

namespace {
const std::string kNoState;
}

// Enabling again restarts the default state, whatever was playing before. With no default the
// lookup gives -1 and nothing plays.
void Animator::OnEnable() {
    // No controller yet is fine: code that adds an animator sets it right after.
    if (controller && ensureBound()) enter(controller->find(controller->defaultState), 0);
    if (auto* s = AnimationSystem::current()) s->add(this);
}

void Animator::OnDisable() {
    if (auto* s = AnimationSystem::current()) s->remove(this);
}

void Animator::Play(const std::string& state) {
    if (isDestroyed() || !ensureBound()) return;
    int index = controller->find(state);
    if (index < 0) {
        warnOnce(controller->name + "|missing|" + state,
                 fmt::format("animation controller '{}' has no state '{}' (played on '{}')",
                             controller->name, state, gameObject().path()));
        return;
    }
    enter(index, 0);
}

void Animator::Rebind() {
    if (isDestroyed() || !ensureBound()) return;
    bindings_.restore();
    enter(controller->find(controller->defaultState), 0);
}

void Animator::setController(AnimationControllerRef c) {
    if (c == controller) return;
    controller = std::move(c);
    bindings_.clear();
    // Forgetting the bound controller and the state index keeps the old index from being read
    // against the new controller's states. While the animator is disabled, binding waits for
    // OnEnable.
    bound_ = nullptr;
    state_ = -1;
    if (controller && isActiveAndEnabled() && ensureBound())
        enter(controller->find(controller->defaultState), 0);
}

const std::string& Animator::currentState() const {
    auto* s = current();
    return s ? s->name : kNoState;
}

bool Animator::isPlaying(const std::string& state) const {
    auto* s = current();
    return s && s->name == state;
}

bool Animator::hasState(const std::string& state) const {
    return controller && controller->find(state) >= 0;
}

float Animator::normalizedTime() const {
    auto* s = current();
    if (!s) return 0;
    return s->length > 0 ? time_ / s->length : 1;
}

bool Animator::isFinished() const {
    auto* s = current();
    return !s || (!s->loop && time_ >= s->length);
}

void Animator::advance(float dt) {
    if (!current()) return;
    if (!std::isfinite(speed)) {
        warnOnce("|speed|" + gameObject().path(),
                 fmt::format("animator on '{}': speed {} is not a number; using 0",
                             gameObject().path(), speed));
        // A NaN or infinite speed would spoil the clock for good, so it is replaced before it is
        // used.
        speed = 0;
    }
    time_ += dt * speed;
    // Played backwards, a non-looping state stops at its start. A looping clock may go negative
    // and is wrapped in sampleTime.
    if (!current()->loop) time_ = std::max(time_, 0.f);
    followTransitions();
    applyPose();
}

bool Animator::ensureBound() {
    if (!controller) {
        warnOnce("|no controller|" + gameObject().path(),
                 fmt::format("animator on '{}' has no controller", gameObject().path()));
        return false;
    }
    // Compares controller pointers, so bindings are made once per controller and again after the
    // public field is given another one.
    if (bound_ != controller) {
        bindings_.bind(gameObject(), *controller,
                       [this](const std::string& k, const std::string& m) { warnOnce(k, m); });
        bound_ = controller;
    }
    return true;
}

void Animator::enter(int state, float time) {
    state_ = state;
    time_ = time;
}

void Animator::followTransitions() {
    // Bounded, so a ring of empty states cannot spin for ever.
    for (std::size_t hops = 0; hops <= controller->states.size(); ++hops) {
        const AnimationState& s = *current();
        if (s.loop || s.next.empty() || time_ < s.length) return;
        applyPose(); // the leaving state ends on its last keys, however long the frame was
        // Time beyond the end carries over: a 0.5 s state at 0.7 s starts the next one at 0.2 s,
        // so long frames do not slow a chain down.
        enter(controller->find(s.next), time_ - s.length);
    }
}

void Animator::applyPose() const {
    const AnimationState* s = current();
    if (!s || !bindings_.usable(state_)) return;
    float t = sampleTime(*s);
    for (auto& track : s->tracks)
        bindings_.apply(track, t);
}

// Non-looping time is held at the length, so keys after an explicit shorter length are not
// reached. For looping, fmod keeps the sign: with length 0.6, a clock of -0.1 becomes 0.5.
float Animator::sampleTime(const AnimationState& s) const {
    if (!s.loop) return std::min(time_, s.length);
    if (s.length <= 0) return 0;
    float t = std::fmod(time_, s.length);
    return t < 0 ? t + s.length : t;
}

// Null also when the controller field was changed but not yet bound, so an old index is not used
// with new states.
const AnimationState* Animator::current() const {
    if (!controller || bound_ != controller || state_ < 0 ||
        std::size_t(state_) >= controller->states.size())
        return nullptr;
    return &controller->states[std::size_t(state_)];
}

// Without an animation system there is no record of earlier warnings, so the message is logged
// each time.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    auto* s = AnimationSystem::current();
    if (!s || s->firstWarning(key)) Log::warning("{}", message);
}

} // namespace wm
