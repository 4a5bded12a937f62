/*
 * Plays a spectator's arrival and departure as awaitable tasks, each an animation followed by a
 * fixed wait. Start looks up the animator and the hearts; both are optional, and a missing one is
 * simply skipped. Appear starts the hearts half a second into the animation, and Disappear clears
 * them before its own begins.
 */
#include "world/painting/paint_spectators_controller.h"

#include "core/helpers/fiber_helper.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(PaintSpectatorsController)

void PaintSpectatorsController::Start() {
    if (auto* hearts = transform().find("Main/Hearts/Particle System"))
        _particleSystem = hearts->gameObject().getComponent<ParticleSystem>();
    _animator = gameObject().getComponent<Animator>();
    _isInitialized = true;
}

Task<> PaintSpectatorsController::Appear() {
    if (auto animator = _animator.lock()) animator->Play("Appear");
    co_await FiberHelper::DelaySmart(500, destroyCancellationToken());
    // The component may have been destroyed during the wait, so its members are off limits from
    // here.
    if (isDestroyed()) co_return;
    if (auto hearts = _particleSystem.lock()) hearts->play();
}

Task<> PaintSpectatorsController::Disappear() {
    if (auto hearts = _particleSystem.lock()) {
        hearts->stop(true, ParticleStopBehavior::StopEmittingAndClear);
        hearts->clear();
    }
    if (auto animator = _animator.lock()) animator->Play("Disappear");
    co_await FiberHelper::DelaySmart(600, destroyCancellationToken());
}

} // namespace wm
