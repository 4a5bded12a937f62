#pragma once
// Lines up the active children of its object in sibling order, left to right or top to bottom,
// and (with fitContent) grows its own box along that axis to hold them: a list of buttons in a
// scroll view's content. Children are pinned to the start of the line (their anchors are set
// to the left or top edge) and centred across it; their size is their own.

#include "platform/objects/component.h"
#include "platform/scene/field_codec.h"

namespace wm {

enum class UiLayoutDirection { Horizontal, Vertical };
WM_ENUM_NAMES(UiLayoutDirection, {{"horizontal", UiLayoutDirection::Horizontal},
                                  {"vertical", UiLayoutDirection::Vertical}})

class UiLayoutGroup : public Component {
public:
    UiLayoutDirection direction = UiLayoutDirection::Vertical;
    float spacing = 0;      // reference pixels between children
    float padding = 0;      // reference pixels before the first and after the last child
    bool fitContent = true; // sets the box's size along the line (its anchors must meet there)

    // Places the children now; the UI system also does it every frame before input and drawing.
    void apply();
};

} // namespace wm
