#pragma once
// Keeps the characters on the screen: moves the child objects "Wall Left" and "Wall Right"
// (static colliders) to just outside the main camera's left and right edges, again whenever the
// screen's shape changes (the camera fit grows the view on squarer screens).

#include "platform/objects/component.h"

namespace wm {

class ScreenWalls : public Component {
public:
    // World units between the screen edge and a wall's centre (half a wall's width).
    float EdgeOffset = 0.5f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void place();

    float _placedHalfWidth = -1;
};

} // namespace wm
