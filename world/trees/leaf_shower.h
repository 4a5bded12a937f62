#pragma once
// The falling leaves of a tree: they start when a touch begins on the tree alone and stop 2 s
// after the finger is lifted, unless a new touch began on the tree meanwhile. Trees own one.

#include "platform/objects/component.h"
#include "platform/render/particle_system.h"
#include "platform/tasks/task.h"

namespace wm {

class GameObject;

class LeafShower {
public:
    // The particle system at "Leafs/Particle System" under the tree.
    void find(GameObject& tree);
    void begin();
    // Call when the touch ends; the shower stops after 20 waits of 100 ms without a new begin.
    // Await it from a member sequence of the tree, which keeps the tree (and this) alive.
    Task<> endLater(CancellationToken token);
    bool falling() const { return _leafFallingStarted; }

private:
    Ref<ParticleSystem> _leafsParticle;
    bool _leafFallingStarted = false;
};

} // namespace wm
