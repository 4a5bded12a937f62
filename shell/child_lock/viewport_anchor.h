#pragma once
// Keeps a world-space group at a point of the screen (a corner) at the same size on the screen,
// whatever the camera's size and the screen's shape: the lock sits in the top corner on a 4:3
// tablet and a 21:9 phone alike.

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class ViewportAnchor : public Component {
public:
    Vec2 Viewport{1, 1};     // 0..1 over the screen, origin bottom-left
    Vec2 Offset;             // world units at ReferenceSize
    float ReferenceSize = 5; // the camera's orthographic size the offset and scale are for

    // Places the object now (the camera may have changed its size since the last frame).
    void Apply();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vec2 _baseScale{1, 1};
};

} // namespace wm
