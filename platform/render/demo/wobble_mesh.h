#pragma once
// Demo helper standing in for a soft body: feeds the MeshRenderer of its object a fan of a
// centre and a ring of points that breathes and wobbles, the way the soft body feeds its
// ring every frame.

#include "platform/objects/component.h"

namespace wm {

class WobbleMesh : public Component {
public:
    int points = 16;         // ring points
    float amplitude = 0.08f; // fraction of the radius
    float speed = 3;         // radians per second

protected:
    void LateUpdate() override;

private:
    float elapsed_ = 0;
};

} // namespace wm
