#pragma once
// What keeps a soft body in shape, every step before Box2D runs. Springs alone have mirror-image
// rest states a hard drag can flip a body into, so each point is also pulled towards its place in
// the rest shape, turned to fit the body as it is, which only a sound ring satisfies. And fingers
// are handled gently: a finger on the centre carries the ring along, a finger on a ring point
// holds a patch of the rim (its neighbours keep their places around it), and a point driven deep
// into the body stays near the surface while the body gets out of the way.

#include "platform/core/math.h"

#include <vector>

namespace wm {

class Rigidbody2D;

class JellyShapeKeeper {
public:
    // `ring` and `restOffsets` in the same order; `frequency` in hertz.
    void beforeStep(Rigidbody2D* centre, const std::vector<Rigidbody2D*>& ring,
                    const std::vector<Vec2>& restOffsets, float frequency, float dampingRatio,
                    float dt);

private:
    struct Fit { // the rest shape laid over the ring as it is now
        Vec2 centroid, velocity;
        float cos = 1, sin = 0;
        Vec2 slot(Vec2 restOffset) const {
            return centroid + Vec2{restOffset.x * cos - restOffset.y * sin,
                                   restOffset.x * sin + restOffset.y * cos};
        }
    };
    Fit fit() const;
    void carryWithCentre();
    void pushAheadOfDraggedPoints(const Fit& fit, float dt);
    void pullTowardsRestShape(const Fit& fit, float frequency, float dampingRatio);

    Rigidbody2D* centre_ = nullptr;
    const std::vector<Rigidbody2D*>* ring_ = nullptr;
    const std::vector<Vec2>* rest_ = nullptr;
    std::vector<bool> gripped_; // moved this step because a neighbour is held
};

} // namespace wm
