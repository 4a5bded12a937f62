/*
 * Finds the element on top at a point by walking the canvas as the painter does. Each match
 * replaces the one before, so the walk must run to its end.
 */
#include "platform/ui/ui_raycaster.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_tree_walker.h"

namespace wm {

namespace {
bool catchesPointer(const GameObject& o) {
    for (auto* g : o.getComponents<UiGraphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    return false;
}
} // namespace

GameObject* UiRaycaster::hit(const Canvas& canvas, Vec2 p) {
    GameObject* top = nullptr;
    UiTreeWalker::walk(canvas, [&](const UiNode& node) {
        // A point outside the clip cannot hit what is clipped away there.
        if (node.clip && !node.clip->contains(p)) return;
        if (node.frame.rect().contains(p) && catchesPointer(node.object)) top = &node.object;
    });
    return top;
}

} // namespace wm
