/*
 * Computes a UI element's box from its parent's. rectIn places the unscaled box in the parent's
 * units, frameIn adds the object's scale and maps the corner to the canvas, and frameOf repeats
 * this down the chain of parents, starting from the nearest enabled canvas.
 */
#include "platform/ui/rect_transform.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(RectTransform, [](auto& t) {
    t.field("anchor", &RectTransform::anchor);
    t.field("pivot", &RectTransform::pivot);
    t.field("size", &RectTransform::size);
})

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    // Only x and y belong to the layout; z is carried over unchanged.
    transform().setLocalPosition({p, transform().localPosition().z});
}

Rect RectTransform::rectIn(Vec2 parentSize) const {
    // With stretch anchors, size [-40, -40] and a 1920x1080 parent, the extent is 1880x1040; a
    // centred pivot lands at (960, 540), so min is (20, 20).
    Vec2 lo{anchor.min.x * parentSize.x, anchor.min.y * parentSize.y};
    Vec2 hi{anchor.max.x * parentSize.x, anchor.max.y * parentSize.y};
    // A margin wider than the parent leaves an empty box, never a turned-over one.
    Vec2 extent{std::max(0.0f, hi.x - lo.x + size.x), std::max(0.0f, hi.y - lo.y + size.y)};
    Vec2 pivotAt = Vec2{lerp(lo.x, hi.x, pivot.x), lerp(lo.y, hi.y, pivot.y)} + anchoredPosition();
    Vec2 min = pivotAt - Vec2{extent.x * pivot.x, extent.y * pivot.y};
    return {min, min + extent};
}

UiFrame RectTransform::frameIn(const UiFrame& parent) const {
    Rect r = rectIn(parent.size);
    Vec2 scale = transform().localScale();
    Vec2 extent = r.size();
    // Scaling about the pivot moves the box's corner towards or away from it.
    Vec2 pivotAt = r.min + Vec2{extent.x * pivot.x, extent.y * pivot.y};
    // A box 100 wide at x 0 with pivot 0.5 and scale 2 has its pivot at 50, so the corner moves to
    // -50.
    Vec2 corner = pivotAt - Vec2{extent.x * pivot.x * scale.x, extent.y * pivot.y * scale.y};
    // The extent stays unscaled because the scale travels separately, multiplied down the parents;
    // children lay out in unscaled units.
    return {parent.toCanvas(corner), {parent.scale.x * scale.x, parent.scale.y * scale.y}, extent};
}

UiFrame RectTransform::frameWithin(const GameObject& object, const UiFrame& parent) {
    if (auto* c = object.getComponent<Canvas>(); c && c->enabled()) return c->frame();
    if (auto* rt = object.getComponent<RectTransform>()) return rt->frameIn(parent);
    return parent;
}

std::optional<UiFrame> RectTransform::frameOf(const GameObject& object) {
    // An enabled canvas ends the climb, so a nested one ignores everything above it; a disabled
    // one is treated as a plain object.
    if (auto* c = object.getComponent<Canvas>(); c && c->enabled()) return c->frame();
    if (!object.parent()) return std::nullopt;
    auto parent = frameOf(*object.parent());
    if (!parent) return std::nullopt;
    return frameWithin(object, *parent);
}

std::optional<UiFrame> RectTransform::canvasFrame() const {
    return frameOf(gameObject());
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

} // namespace wm
