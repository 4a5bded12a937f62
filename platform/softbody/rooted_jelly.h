#pragma once
// A jelly rooted in the ground (a plant, a windmill's mast): its sprite is drawn as a grid pinned
// along its base, and the rest of it bends in an even arc so that it leans towards a target
// object, by default its descendant "Solver/SolverTarget", stretching or squashing a little as
// the target comes nearer or goes farther. Whatever moves the target (a finger, a spring pulling
// it home, a push) sways the jelly; the base never moves. Without the target the sprite is drawn
// straight, with one warning.
//
// Scene data: {"type": "RootedJelly", "size": [1.6, 3], "target": "Solver/SolverTarget"}. The
// object's position is the middle of the sprite's base; the target's place when the jelly starts
// is its rest place. A MeshRenderer on the object draws the grid.

#include "platform/core/math.h"
#include "platform/objects/component.h"

#include <string>

namespace wm {

class MeshRenderer;
struct MeshVertex;

class RootedJelly : public Component {
public:
    Vec2 size{2, 3}; // the sprite rectangle, local units
    std::string target = "Solver/SolverTarget";
    int columns = 4, rows = 10; // grid cells
    float maxLean = 75;         // degrees the top may turn from upright
    float maxStretch = 0.2f;    // share of its length it may grow or shrink

    bool hasTarget() const { return target_.alive(); }
    // The target's way from its rest place, world units.
    Vec2 bend() const;
    // Degrees the top is turned now (positive: leaning right, clockwise).
    float lean() const;
    // Where the middle of the sprite's top is drawn now.
    Vec2 tipWorld() const;
    // A point of the sprite (0..1 over its rectangle, origin bottom-left) as it is drawn now.
    Vec2 pointWorld(Vec2 uv) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vec2 height() const; // world vector from the base to the top at rest
    void validate();
    struct Arc {
        float curvature = 0; // 1 / world units, signed: positive bends right
        float length = 0;    // of the middle line, world units
    };
    Arc arc() const;

    Ref<GameObject> target_;
    Ref<MeshRenderer> mesh_;
    Vec2 restLocal_; // the target's rest place in the object's own units
    bool started_ = false;
};

} // namespace wm
