#include "characters/jelly_touch_feel.h"

#include "core/input/touch_inspector.h"
#include "platform/core/clock.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/softbody/jelly_sprite.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(JellyTouchFeel, [](auto& t) {
    t.field("PressAmount", &JellyTouchFeel::PressAmount);
    t.field("ImpactSound", &JellyTouchFeel::ImpactSound);
    t.field("QuietImpact", &JellyTouchFeel::QuietImpact);
    t.field("LoudImpact", &JellyTouchFeel::LoudImpact);
})

namespace {

constexpr double kImpactGap = 0.25;    // seconds between two squishes
constexpr float kFlightSpeed = 2.5f;   // world units per second: faster than any wobble
constexpr float kFlightSeconds = 0.1f; // that long in the air before it counts as flying
constexpr float kFixedStep = 0.02f;    // seconds: the physics step

bool contains(const std::vector<InstanceId>& ids, InstanceId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool hitsTree(const GameObject& o, const std::vector<InstanceId>& ids) {
    if (contains(ids, o.transform().instanceId())) return true;
    for (auto& child : o.children())
        if (hitsTree(*child, ids)) return true;
    return false;
}

} // namespace

void JellyTouchFeel::Awake() {
    if (!ImpactSound) ImpactSound = AudioClip::load("Sounds/squish_soft");
    PressAmount = std::clamp(PressAmount, 0.0f, 0.3f);
    if (!(QuietImpact > 0)) QuietImpact = 3.5f;
    if (!(LoudImpact > QuietImpact)) LoudImpact = QuietImpact * 4;
}

void JellyTouchFeel::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &JellyTouchFeel::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &JellyTouchFeel::TouchInspector_OnSwipeMoving);
}

void JellyTouchFeel::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
    release();
}

bool JellyTouchFeel::isMine(const TouchInfo& touch) const {
    const auto& ids = touch.StartInstancesIds;
    if (hitsTree(gameObject(), ids)) return true;
    auto* jelly = gameObject().getComponent<JellySprite>();
    if (!jelly) return false;
    if (auto* centre = jelly->centralBody();
        centre && contains(ids, centre->transform().instanceId()))
        return true;
    for (auto* point : jelly->ringBodies())
        if (point && contains(ids, point->transform().instanceId())) return true;
    return false;
}

void JellyTouchFeel::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.Phase == TouchPhase::Began) {
        if (_touchingFinger == kNoFinger && isMine(touch)) {
            _touchingFinger = touch.FingerId;
            pressFlat(true);
        }
    } else if ((touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) &&
               touch.FingerId == _touchingFinger) {
        release();
    }
}

// A finger that starts dragging no longer rests: the drag stretches the body by itself.
void JellyTouchFeel::TouchInspector_OnSwipeMoving(TouchInfo& touch) {
    if (touch.FingerId == _touchingFinger) pressFlat(false);
}

void JellyTouchFeel::pressFlat(bool pressed) {
    if (auto* jelly = gameObject().getComponent<JellySprite>())
        jelly->setPressSquash(pressed ? PressAmount : 0);
}

void JellyTouchFeel::release() {
    _touchingFinger = kNoFinger;
    pressFlat(false);
}

void JellyTouchFeel::FixedUpdate() {
    auto* jelly = gameObject().getComponent<JellySprite>();
    float impact = strongestImpact(jelly);
    // Only a body that was flying lands or bumps: its own wobbles (a hiccup, a sneeze) and a
    // small thing rolling into it are not impacts.
    bool wasFlying = _flightSeconds >= kFlightSeconds;
    float speed = 0;
    if (jelly && jelly->centralBody()) {
        Vec2 v = jelly->centralBody()->velocity();
        speed = std::sqrt(v.x * v.x + v.y * v.y);
    }
    _flightSeconds = speed > kFlightSpeed ? _flightSeconds + kFixedStep : 0;
    // A held or dragged character is moved by the finger, not by what it hits.
    if (_touchingFinger != kNoFinger || !wasFlying || impact < QuietImpact) return;
    double now = Runtime::current().clock().time();
    if (_lastImpactTime >= 0 && now - _lastImpactTime < kImpactGap) return;
    _lastImpactTime = now;
    float loudness = std::clamp((impact - QuietImpact) / (LoudImpact - QuietImpact), 0.0f, 1.0f);
    _soundManager.PlayOnce(ImpactSound, destroyCancellationToken(), 0.2f + 0.8f * loudness)
        .Forget();
}

// The largest sudden change of speed of any point of the body since the last step: the outline's
// points meet the ground first, so they feel a landing sharply where the centre only slows.
float JellyTouchFeel::strongestImpact(const JellySprite* jelly) {
    if (!jelly || !jelly->pointsReady()) return 0;
    std::size_t ring = jelly->ringSize(), count = ring + 1; // the ring, then the centre
    bool first = _lastVelocities.size() != count;
    if (first) _lastVelocities.assign(count, Vec2{});
    float strongest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Rigidbody2D* point = i < ring ? jelly->ringBody(i) : jelly->centralBody();
        if (!point) continue;
        Vec2 v = point->velocity();
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        Vec2 change = v - _lastVelocities[i];
        if (!first)
            strongest = std::max(strongest, std::sqrt(change.x * change.x + change.y * change.y));
        _lastVelocities[i] = v;
    }
    return strongest;
}

} // namespace wm
