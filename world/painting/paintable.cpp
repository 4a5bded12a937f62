/*
 * Stamps a dot under this surface for each swipe event whose end point touches it, and keeps the
 * dots in a queue with the oldest in front. The swipe handler filters by instance id, stamp
 * creates and styles the dot, and dropOldest then trims the queue. Events arrive only between
 * OnEnable and OnDisable.
 */
#include "world/painting/paintable.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(Paintable, [](auto& t) {
    t.field("Brush", &Paintable::Brush);
    t.field("BrushColor", &Paintable::BrushColor);
    t.field("BrushSortingOrder", &Paintable::BrushSortingOrder);
    t.field("BrushSize", &Paintable::BrushSize);
    t.field("MaxDots", &Paintable::MaxDots);
    t.field("Sound", &Paintable::Sound);
    t.field("SoundIntervalMs", &Paintable::SoundIntervalMs);
})

void Paintable::Awake() {
    _soundManager.MinimumTimeDurationToReplayInMsec = SoundIntervalMs;
}

void Paintable::OnEnable() {
    _swipeSubscription =
        TouchInspector::OnSwipeMoving.subscribe(this, &Paintable::TouchInspector_OnSwipeMoving);
}

void Paintable::OnDisable() {
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _swipeSubscription = 0;
}

void Paintable::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    auto& ids = touchInfo.EndInstancesIds;
    if (std::find(ids.begin(), ids.end(), transform().instanceId()) == ids.end()) return;
    stamp(touchInfo.EndPositionWorldPoint());
}

void Paintable::stamp(Vec2 world) {
    if (!Brush) return;
    // Just in front of the surface, so the dots never hide behind it.
    Vec3 at{world.x, world.y, transform().position().z - 0.01f};
    GameObject* dot = SceneLoader::instantiate(Brush, &transform(), at);
    if (!dot) return;
    dot->transform().setLocalRotation(0);
    dot->transform().setLocalScale({BrushSize, BrushSize});
    if (auto* renderer = dot->getComponent<SpriteRenderer>()) {
        renderer->sortingOrder = BrushSortingOrder;
        renderer->color = BrushColor;
    }
    _dots.emplace_back(dot);
    dropOldest();
    // Requested for each dot; the interval set in Awake keeps a fast swipe from restarting the
    // sound.
    _soundManager.PlayOnce(Sound, destroyCancellationToken(), 0.5f).Forget();
}

void Paintable::dropOldest() {
    // Dots destroyed elsewhere go first, so they don't use up the limit and push out live ones.
    std::erase_if(_dots, [](const Ref<GameObject>& d) { return !d || d->isDestroyed(); });
    // At least 1, so the dot just stamped survives a MaxDots of 0. A negative value cast straight
    // to size_t would become a huge limit.
    std::size_t limit = std::size_t(std::max(1, MaxDots));
    while (_dots.size() > limit) {
        if (auto oldest = _dots.front().lock()) GameObject::destroy(oldest.get());
        _dots.pop_front();
    }
}

} // namespace wm
