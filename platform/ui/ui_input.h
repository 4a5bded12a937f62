#pragma once
// What world input handlers ask of the UI: is this touch on a button or panel rather than on
// the scene? Positions are pixels with the origin at the bottom-left, as Input gives them.

#include "platform/core/math.h"

namespace wm {

class UiInput {
public:
    // An element that catches the pointer (a graphic with raycastTarget) is under this point.
    static bool isPointerOverUi(Vec2 pixels);
    // The finger (its id) or the mouse (UiPointerDispatcher::kMouseId) went down on UI and is
    // still down: its whole gesture belongs to the UI.
    static bool isPointerCapturedByUi(int pointerId);
};

} // namespace wm
