/*
 * Draws a canvas's graphics in the order of the tree walk, so later ones cover earlier ones. The
 * back end's clip is changed only when a node's clip differs from the last one set.
 */
#include "platform/ui/ui_canvas_painter.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_tree_walker.h"

namespace wm {

namespace {
// Two absent clips are equal; an absent one never equals a rectangle.
bool sameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->min == b->min && a->max == b->max;
}
} // namespace

void UiCanvasPainter::paint(const Canvas& canvas, RenderBackend& backend, TextRasterizer& text) {
    UiDrawContext ctx{backend, text, canvas.scaleFactor()};
    std::optional<Rect> clipSet;
    UiTreeWalker::walk(canvas, [&](const UiNode& node) {
        if (node.clip && rectIsEmpty(intersectRects(node.frame.rect(), *node.clip))) return;
        if (!sameClip(node.clip, clipSet)) {
            clipSet = node.clip;
            backend.setClipRect(clipSet ? std::optional(ctx.toPixels(*clipSet)) : std::nullopt);
        }
        for (auto* g : node.object.getComponents<UiGraphic>())
            if (g->isActiveAndEnabled()) g->draw(ctx, node.frame);
    });
    // Leaves no clip behind for whatever is drawn next.
    if (clipSet) backend.setClipRect(std::nullopt);
}

} // namespace wm
