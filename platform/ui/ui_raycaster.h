#pragma once
// Which UI element is on top at a point of a canvas: the last one drawn there whose graphic
// catches the pointer (raycastTarget), inside its scroll views' clips.

#include "platform/core/math.h"

namespace wm {

class Canvas;
class GameObject;

class UiRaycaster {
public:
    // Null when the point hits no element of the canvas.
    static GameObject* hit(const Canvas& canvas, Vec2 canvasPoint);
};

} // namespace wm
