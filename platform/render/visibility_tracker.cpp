/*
 * Queues a renderer's change when its visible flag flips and tells its object's components later,
 * in the order queued. The queue holds renderers weakly, so one freed before dispatch() is
 * skipped.
 */
#include "platform/render/visibility_tracker.h"

#include "platform/objects/game_object.h"
#include "platform/render/renderer.h"

namespace wm {

void VisibilityTracker::update(Renderer& r, bool visible) {
    if (r.visible_ == visible) return;
    r.visible_ = visible;
    pending_.push_back({r.weak_from_this(), visible});
}

void VisibilityTracker::forget(Renderer& r) {
    update(r, false);
}

void VisibilityTracker::dispatch() {
    // Taken out first, so changes queued by a call-back wait for the next dispatch().
    auto changes = std::move(pending_);
    pending_.clear();
    for (auto& c : changes) {
        auto renderer = c.renderer.lock();
        if (!renderer || renderer->isDestroyed() || renderer->gameObject().isDestroyed()) continue;
        auto owner = renderer->gameObject().self();
        // Loops over a copy, since a call-back may add or remove components.
        for (auto& comp : std::vector(owner->components())) {
            if (comp->isDestroyed()) continue;
            if (c.visible)
                comp->OnBecameVisible();
            else
                comp->OnBecameInvisible();
        }
    }
}

} // namespace wm
