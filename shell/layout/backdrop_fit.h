#pragma once
// Stretches a backdrop (sky, hills, ground) so that it covers whatever the camera shows, from a
// 21:9 monitor to a 4:3 tablet: wider when the screen is wider than the art, and down to the
// bottom edge when a squarer screen shows more below. Follows the camera when the window
// changes shape. Only ever grows the art from the size the scene gives it.

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class BackdropFit : public Component {
public:
    bool CoverWidth = true;   // reach both side edges
    bool CoverBottom = false; // reach the bottom edge (ground), growing downwards
    bool CoverTop = false;    // reach the top edge (sky), growing upwards
    float Margin = 0.5f;      // world units beyond each covered edge

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void fit();

    Vec2 _restScale{1, 1};
    Vec3 _restPosition;
    float _fittedWidth = -1, _fittedHeight = -1; // the camera's visible size last fitted to
};

} // namespace wm
