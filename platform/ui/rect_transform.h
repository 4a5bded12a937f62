#pragma once
// The box of a UI element, laid out in its parent's box in reference pixels (see Canvas).
//
// The element's pivot sits at the anchor point plus its object's position: the object's
// "position" in scene data (Transform::localPosition) is the anchored position, so moves and
// tweens of UI objects work as for any other object. "size" is added to the span between the
// anchors: with both anchors at one point it is the element's size; with "stretch" anchors,
// [-40, -40] leaves a 20 pixel margin all round. The object's scale scales the box (and its
// children) about the pivot; rotation is not applied to UI.
//
//   {"name": "Title", "position": [0, -40], "components": [
//       {"type": "RectTransform", "anchor": "top", "pivot": [0.5, 1], "size": [900, 120]}]}

#include "platform/objects/component.h"
#include "platform/ui/ui_anchors.h"
#include "platform/ui/ui_frame.h"

#include <optional>

namespace wm {

class Canvas;

class RectTransform : public Component {
public:
    UiAnchors anchor;       // in the parent's box, 0..1 from its bottom-left
    Vec2 pivot{0.5f, 0.5f}; // in the element's own box, 0..1 from its bottom-left
    Vec2 size{100, 100};    // reference pixels added to the anchors' span

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // The box inside a parent box of `parentSize` local units, in the parent's local units.
    Rect rectIn(Vec2 parentSize) const;
    // Where the element lies on the canvas, given its parent's frame.
    UiFrame frameIn(const UiFrame& parent) const;
    // Its frame on its canvas (parents walked up to the canvas); nothing outside a canvas.
    std::optional<UiFrame> canvasFrame() const;
    // The nearest canvas above or on this object.
    Canvas* canvas() const;

    // The frame of `object` given its parent's: the canvas's box when it is a canvas, its own
    // box when it has a RectTransform, else its parent's (a plain object passes it on).
    static UiFrame frameWithin(const GameObject& object, const UiFrame& parent);
    // The frame of `object`'s box on its canvas; nothing outside a canvas.
    static std::optional<UiFrame> frameOf(const GameObject& object);
};

} // namespace wm
