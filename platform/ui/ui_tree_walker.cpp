/*
 * Walks a canvas depth first, handing each object's frame down as the parent for its children's
 * frames and narrowing the clip at scroll views. A child that is inactive or destroyed is skipped
 * with its whole subtree.
 */
#include "platform/ui/ui_tree_walker.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scroll_view.h"

namespace wm {

void UiTreeWalker::walk(const Canvas& canvas, const Visit& enter, const Visit& leave) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || root.isDestroyed()) return;
    visit(root, canvas.frame(), std::nullopt, enter, leave);
}

void UiTreeWalker::visit(GameObject& o, const UiFrame& parent, const std::optional<Rect>& clip,
                         const Visit& enter, const Visit& leave) {
    UiNode node{o, RectTransform::frameWithin(o, parent), clip};
    if (enter) enter(node);
    std::optional<Rect> inner = clip;
    // The scroll view's own node keeps the outer clip; only its children get the narrower one, so
    // nested views clip to both.
    if (auto* sv = o.getComponent<UiScrollView>();
        sv && sv->clipContent && sv->isActiveAndEnabled())
        inner = clip ? intersectRects(*clip, node.frame.rect()) : node.frame.rect();
    auto children = o.children(); // a visitor may reorder siblings
    for (auto& child : children) {
        if (!child->activeSelf() || child->isDestroyed()) continue;
        // A nested canvas that is disabled is walked like an ordinary object.
        if (auto* c = child->getComponent<Canvas>(); c && c->enabled()) continue;
        visit(*child, node.frame, inner, enter, leave);
    }
    if (leave) leave(node);
}

} // namespace wm
