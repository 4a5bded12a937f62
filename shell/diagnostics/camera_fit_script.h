#pragma once
// Squarer screens (a tablet's 4:3) see more of the scene's height: the camera's orthographic
// size is 6 below an aspect of 1.5, else 5.

#include "platform/objects/component.h"

namespace wm {

class CameraFitScript : public Component {
public:
    static constexpr float kSquareAspect = 1.5f; // width / height
    static float SizeFor(float aspect) { return aspect < kSquareAspect ? 6.0f : 5.0f; }

protected:
    void Start() override;
};

} // namespace wm
