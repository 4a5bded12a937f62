/*
 * Carries a rocket through one flight: Fly starts the flame, the move and the turn together, waits
 * ExplodeDelay, swaps the sprite for the burst and two seconds later destroys the object. The
 * particle systems are found by name below the rocket, in Start or in Fly, whichever runs first.
 */
#include "world/toys/firework_rocket_controller.h"

#include "core/helpers/fiber_helper.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(FireworkRocketController, [](auto& t) {
    t.field("Destination", &FireworkRocketController::Destination);
    t.field("Duration", &FireworkRocketController::Duration);
    t.field("ExplodeDelay", &FireworkRocketController::ExplodeDelay);
    t.field("Rotate", &FireworkRocketController::Rotate);
    t.field("StartSound", &FireworkRocketController::StartSound);
    t.field("ExplodeSound", &FireworkRocketController::ExplodeSound);
})

ParticleSystem* FireworkRocketController::findParticles(const char* nameContains) const {
    // The first match wins, upper and lower case count, and a system on the rocket itself is
    // skipped. With no match that effect is left out of the flight.
    for (auto* ps : gameObject().getComponentsInChildren<ParticleSystem>(true))
        if (&ps->gameObject() != &gameObject() &&
            ps->gameObject().name().find(nameContains) != std::string::npos)
            return ps;
    return nullptr;
}

void FireworkRocketController::Start() {
    _particleFire = findParticles("Flame");
    // Despite its name, Fly plays the "Trail" system at the burst, not on the way up.
    _particleFirework = findParticles("Trail");
}

float FireworkRocketController::noseTowards(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    if (d.length() < 1e-6f) return 0;
    // atan2 measures from the right while the nose points up, hence the 90: a target straight
    // above gives 0, one to the right -90, one to the left 90.
    return std::atan2(d.y, d.x) * kRadToDeg - 90.0f;
}

Task<> FireworkRocketController::Fly() {
    // Fly may be called before the first frame (a launcher right after creating the rocket).
    if (!_particleFire) _particleFire = findParticles("Flame");
    if (!_particleFirework) _particleFirework = findParticles("Trail");
    if (auto flame = _particleFire.lock()) flame->play();
    _soundManager.PlayOnce(StartSound, destroyCancellationToken(), 1).Forget();
    Tween::move(transform(), Destination, Duration);
    if (Rotate)
        Tween::rotate(transform(), noseTowards(transform().position().xy(), Destination.xy()),
                      Duration);
    // With the defaults, 4 s of delay against 5 s of flight, the burst comes a second before the
    // move would end.
    co_await FiberHelper::DelaySmart(ExplodeDelay * 1000.0f, destroyCancellationToken());
    if (isDestroyed()) co_return;
    _exploded = true;
    // Only the sprite is switched off, since the burst sits below this object and needs it alive.
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    _soundManager.PlayOnce(ExplodeSound, destroyCancellationToken(), 1).Forget();
    if (auto flame = _particleFire.lock()) flame->stop();
    if (auto burst = _particleFirework.lock()) burst->play();
    co_await FiberHelper::DelaySmart(kGoneAfterBurstMs, destroyCancellationToken());
    if (!isDestroyed()) GameObject::destroy(&gameObject());
}

} // namespace wm
