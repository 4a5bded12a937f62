/*
 * Answers a tap with a sound and a two-step tween: a quick move away from the rest pose, then an
 * elastic return to it. The enabled components share one set of transform ids, by which each
 * decides whether a touch met nothing but scenery. Awake() must run before a wobble, since it
 * fixes the kind, the limits and the rest pose.
 */
#include "core/behaviours/touch_wobble.h"

#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(TouchWobble, [](auto& t) {
    t.field("Sound", &TouchWobble::Sound);
    t.field("Amount", &TouchWobble::Amount);
    t.field("Duration", &TouchWobble::Duration);
    t.field("Kind", &TouchWobble::Kind);
})

void TouchWobble::Awake() {
    if (Kind != "squash" && Kind != "wiggle") {
        Log::warning("{}: TouchWobble kind '{}' is neither squash nor wiggle; squashing",
                     gameObject().path(), Kind);
        Kind = "squash";
    }
    Amount = std::clamp(Amount, 0.0f, 0.5f);
    Duration = std::clamp(Duration, 0.05f, 3.0f);
    // Each wobble starts from and returns to this pose, so a scale or rotation set later by other
    // code is overwritten at the next tap.
    _restScale = transform().localScale();
    _restRotation = transform().localRotation();
}

void TouchWobble::OnEnable() {
    s_scenery.insert(transform().instanceId());
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &TouchWobble::TouchInspector_OnTouch);
}

void TouchWobble::OnDisable() {
    s_scenery.erase(transform().instanceId());
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void TouchWobble::TouchInspector_OnTouch(TouchInfo& touch) {
    if (!touch.WasOnlyClicked(transform()) || !onlySceneryUnder(touch)) return;
    _soundManager.PlayOnce(Sound, destroyCancellationToken()).Forget();
    wobble().Forget();
}

// One id outside the set is enough to refuse: two overlapping trees both answer, a tree and a
// character leave the tree still. A disabled wobble has left the set and blocks the others too.
bool TouchWobble::onlySceneryUnder(const TouchInfo& touch) {
    for (InstanceId id : touch.StartInstancesIds)
        if (!s_scenery.count(id)) return false;
    return true;
}

Task<> TouchWobble::wobble() {
    _tween.Kill();
    auto& t = transform();
    t.setLocalScale(_restScale);
    t.setLocalRotation(_restRotation);
    // The way out takes 30% of the time: 0.45 s splits into 0.135 s out and 0.315 s back.
    float half = Duration * 0.3f;
    if (Kind == "wiggle") {
        _tween = Tween::rotateLocal(t, _restRotation + Amount * 100, half).setEase(Ease::OutQuad);
        co_await _tween.ToTask();
        _tween = Tween::rotateLocal(t, _restRotation, Duration - half).setEase(Ease::OutElastic);
    } else {
        // With Amount 0.12 a rest scale of (1, 1) goes to (1.12, 0.88); the 0.5 limit keeps at
        // least half the height.
        Vec2 squashed{_restScale.x * (1 + Amount), _restScale.y * (1 - Amount)};
        _tween = Tween::scale(t, squashed, half).setEase(Ease::OutQuad);
        co_await _tween.ToTask();
        _tween = Tween::scale(t, _restScale, Duration - half).setEase(Ease::OutElastic);
    }
    co_await _tween.ToTask();
}

} // namespace wm
