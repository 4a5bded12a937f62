#pragma once
// Visits the active objects of one canvas in drawing order (parents before children, siblings
// in order), each with its frame on the canvas and the clip its scroll-view ancestors impose.
// A canvas nested inside is a canvas of its own and is not visited.

#include "platform/objects/game_object.h"
#include "platform/ui/ui_frame.h"

#include <functional>
#include <optional>

namespace wm {

class Canvas;

struct UiNode {
    GameObject& object;
    UiFrame frame;
    std::optional<Rect> clip; // canvas units; null: the whole screen
};

class UiTreeWalker {
public:
    using Visit = std::function<void(const UiNode&)>;
    // `leave` runs after a node's children (post-order).
    static void walk(const Canvas& canvas, const Visit& enter, const Visit& leave = {});

private:
    static void visit(GameObject& o, const UiFrame& parent, const std::optional<Rect>& clip,
                      const Visit& enter, const Visit& leave);
};

} // namespace wm
