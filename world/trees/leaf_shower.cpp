/*
 * Starts a particle system and stops it after a delay that a new start can call off. The flag
 * carries the message between the two: endLater() clears it and begin() sets it again.
 */
#include "world/trees/leaf_shower.h"

#include "core/helpers/fiber_helper.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"

namespace wm {

void LeafShower::find(GameObject& tree) {
    if (auto* leaves = tree.transform().find("Leafs/Particle System"))
        _leafsParticle = leaves->gameObject().getComponent<ParticleSystem>();
    if (!_leafsParticle)
        Log::warning("'{}': a tree needs a particle system at \"Leafs/Particle System\"",
                     tree.path());
}

// Without a particle system only the flag changes.
void LeafShower::begin() {
    if (auto leaves = _leafsParticle.lock()) leaves->play();
    _leafFallingStarted = true;
}

Task<> LeafShower::endLater(CancellationToken token) {
    _leafFallingStarted = false;
    for (int i = 0; i < 20; ++i) {
        co_await FiberHelper::DelaySmart(100, token);
        // A begin() 1.25 s into the wait is noticed at about 1.3 s, and the leaves keep falling.
        if (token.isCancellationRequested() || _leafFallingStarted) co_return;
    }
    if (auto leaves = _leafsParticle.lock()) leaves->stop();
}

} // namespace wm
