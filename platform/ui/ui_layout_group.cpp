/*
 * Places active children one after another along the chosen axis by setting their anchor and
 * anchored position, then optionally sizes its own box to fit. Children without a RectTransform,
 * inactive or destroyed take no space.
 */
#include "platform/ui/ui_layout_group.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(UiLayoutGroup, [](auto& t) {
    t.field("direction", &UiLayoutGroup::direction);
    t.field("spacing", &UiLayoutGroup::spacing);
    t.field("padding", &UiLayoutGroup::padding);
    t.field("fitContent", &UiLayoutGroup::fitContent);
})

void UiLayoutGroup::apply() {
    bool across = direction == UiLayoutDirection::Horizontal;
    float at = padding;
    bool any = false;
    for (auto& child : gameObject().children()) {
        auto* rt = child->getComponent<RectTransform>();
        if (!rt || !child->activeSelf() || child->isDestroyed()) continue;
        Vec2 scale = child->transform().localScale();
        Vec2 extent{std::abs(rt->size.x * scale.x), std::abs(rt->size.y * scale.y)};
        if (across) {
            rt->anchor = UiAnchors::point({0, 0.5f});
            // The position is that of the pivot: with padding 10, a child 100 wide and pivot 0.5
            // goes to 60.
            rt->setAnchoredPosition({at + extent.x * rt->pivot.x, (rt->pivot.y - 0.5f) * extent.y});
            at += extent.x + spacing;
        } else {
            rt->anchor = UiAnchors::point({0.5f, 1});
            // Negative because the anchor is the top edge and y points up.
            rt->setAnchoredPosition(
                {(rt->pivot.x - 0.5f) * extent.x, -(at + extent.y * (1 - rt->pivot.y))});
            at += extent.y + spacing;
        }
        any = true;
    }
    if (!fitContent) return;
    auto* own = gameObject().getComponent<RectTransform>();
    if (!own) return;
    // Removes the spacing after the last child: two children of 100, spacing 5 and padding 10 give
    // 220 - 5 + 10 = 225.
    float length = (any ? at - spacing : at) + padding;
    (across ? own->size.x : own->size.y) = length;
}

} // namespace wm
