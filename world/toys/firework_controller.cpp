/*
 * Plays firework particle systems in turn. Start collects those under the object, Explode plays
 * the next one with a sound, and ExplodeAll starts the cheer and then calls Explode five times.
 */
#include "world/toys/firework_controller.h"

#include "core/helpers/fiber_helper.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FireworkController, [](auto& t) {
    t.field("FireworkSound", &FireworkController::FireworkSound);
    t.field("SuccessSound", &FireworkController::SuccessSound);
    t.field("FireworkVolume", &FireworkController::FireworkVolume);
    t.field("SuccessVolume", &FireworkController::SuccessVolume);
})

void FireworkController::Start() {
    _fireworksParticle.clear();
    for (auto* ps : gameObject().getComponentsInChildren<ParticleSystem>(true))
        _fireworksParticle.emplace_back(ps);
}

void FireworkController::Explode() {
    _soundManager.PlayOnce(FireworkSound, destroyCancellationToken(), FireworkVolume).Forget();
    // The sound has been started by now, even when there is nothing to burst.
    if (_fireworksParticle.empty()) return;
    if (_fireworkIndex >= int(_fireworksParticle.size())) _fireworkIndex = 0;
    if (auto ps = _fireworksParticle[std::size_t(_fireworkIndex)].lock()) ps->play(false);
    // With 3 systems, five bursts from the start play 0, 1, 2, 0, 1 and the next call goes on at
    // 2.
    _fireworkIndex = _fireworkIndex + 1 >= int(_fireworksParticle.size()) ? 0 : _fireworkIndex + 1;
}

Task<> FireworkController::ExplodeAll() {
    _soundManager.PlayOnce(SuccessSound, destroyCancellationToken(), SuccessVolume).Forget();
    for (int i = 0; i < kBurstsInARow; ++i) {
        // The wait comes first, so the bursts fall at about 0.7 s to 3.5 s after the cheer starts.
        co_await FiberHelper::DelaySmart(kBurstGapMs, destroyCancellationToken());
        if (isDestroyed()) co_return;
        Explode();
    }
}

} // namespace wm
