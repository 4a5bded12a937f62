#pragma once
// Where a touch on a soft character began: on its body ("soundsArea") and/or its head
// ("talkArea"). A touch counts only when it began on the drawing: on one of the soft body's
// points, or within the drawn outline between the rim's circles.

#include "characters/jelly_points.h"

#include <optional>

namespace wm {

class TouchInfo;
class Transform;

struct TouchAreas {
    bool body = false;
    bool head = false;

    // None when the touch did not begin on the character, or the character lacks its areas.
    static std::optional<TouchAreas> of(const Transform& character, const JellyPoints& points,
                                        const TouchInfo& touch);
    // A swipe that changed direction at least 8 times over more than a screen width.
    static bool isWildScribble(const TouchInfo& touch);
};

} // namespace wm
