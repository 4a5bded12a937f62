/*
 * Runs a particle emitter: each simulation step ages and moves the living particles, then releases
 * new ones from timed bursts and a steady rate. An enabled component registers with the render
 * system. Playing, stopping and pausing work through three flags that simulate() reads, and
 * particles live on after emission ends. Positions and velocities are stored in the chosen
 * simulation space, so birth, ageing and the conversion to world each have to respect it.
 */
#include "platform/render/particle_system.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_field_codecs.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_system.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_ENUM_NAMES(ParticleSimulationSpace, {{"Local", ParticleSimulationSpace::Local},
                                        {"World", ParticleSimulationSpace::World}})

WM_REGISTER_COMPONENT(ParticleSystem, [](auto& t) {
    t.field("duration", &ParticleSystem::duration);
    t.field("looping", &ParticleSystem::looping);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("simulationSpace", &ParticleSystem::simulationSpace);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startRotation", &ParticleSystem::startRotation);
    t.field("angularVelocity", &ParticleSystem::angularVelocity);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("endSize", &ParticleSystem::endSize);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("velocity", &ParticleSystem::velocity);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("bursts", &ParticleSystem::bursts);
    t.field("shapePosition", &ParticleSystem::shapePosition);
    t.field("shapeRadius", &ParticleSystem::shapeRadius);
    t.field("shapeArc", &ParticleSystem::shapeArc);
})

void ParticleSystem::validate() {
    auto bad = [this](const char* field, const char* fallback) {
        Log::warning("{}: ParticleSystem.{} is out of range; using {}", gameObject().path(), field,
                     fallback);
    };
    // A cycle must have a length, since advanceEmission() takes the time modulo duration.
    if (duration <= 0) bad("duration", "5"), duration = 5;
    if (maxParticles < 0) bad("maxParticles", "0"), maxParticles = 0;
    if (emissionRate < 0) bad("emissionRate", "0"), emissionRate = 0;
    if (startLifetime.min < 0) bad("startLifetime", "0 at least"), startLifetime.min = 0;
    if (startSize.min < 0) bad("startSize", "0 at least"), startSize.min = 0;
    if (shapeRadius < 0) bad("shapeRadius", "0"), shapeRadius = 0;
    if (endSize < 0) bad("endSize", "0"), endSize = 0;
    // Runs after the minimum was raised: a lifetime of -3 to -1 first gets a min of 0, and then
    // its max follows to 0.
    startLifetime.max = std::max(startLifetime.min, startLifetime.max);
    startSize.max = std::max(startSize.min, startSize.max);
}

void ParticleSystem::Awake() {
    validate();
    if (!gameObject().getComponent<ParticleSystemRenderer>())
        gameObject().addComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (auto* rs = RenderSystem::current()) rs->add(*this);
    // Children are left out, since each system decides by its own playOnAwake when it is enabled.
    if (playOnAwake) play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* rs = RenderSystem::current()) rs->remove(*this);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::play(bool withChildren) {
    for (auto* p : family(withChildren)) {
        // A paused system goes on where it was: its time and carry are kept, and the bursts at
        // time 0 do not come again.
        if (p->paused_) {
            p->paused_ = false;
            continue;
        }
        // A system that has finished emitting but still has living particles passes this check and
        // starts a new cycle.
        if (p->playing_ && p->emitting_) continue;
        p->playing_ = p->emitting_ = true;
        p->time_ = 0;
        p->emitCarry_ = 0;
        p->emitBursts(-1, 0); // bursts at time 0 come out at once
    }
}

void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
    for (auto* p : family(withChildren)) {
        // Dropping paused_ lets the remaining particles age and die, as ageing does not depend on
        // playing_.
        p->playing_ = p->emitting_ = p->paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::pause(bool withChildren) {
    // Pausing needs a playing system, so paused_ implies playing_, and play() can resume by
    // clearing one flag.
    for (auto* p : family(withChildren))
        if (p->playing_) p->paused_ = true;
}

void ParticleSystem::clear(bool withChildren) {
    for (auto* p : family(withChildren))
        p->particles_.clear();
}

// Works on a stopped system too; maxParticles still applies to each particle.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i)
        emitOne();
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Ageing comes first, so particles born in this step stay at age 0 and at their birth place
    // until the next one.
    ageParticles(dt);
    if (playing_ && emitting_) advanceEmission(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::ageParticles(float dt) {
    bool local = simulationSpace == ParticleSimulationSpace::Local;
    // Gravity and drift are world directions; a local simulation turns them into its own axes.
    float rot = local ? transform().rotation() : 0;
    Vec2 g = rotateDegrees(gravity, -rot), drift = rotateDegrees(velocity, -rot);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step. The drift is
        // added to the move instead of p.velocity, where it would pile up step by step.
        p.velocity += g * dt;
        p.position += (p.velocity + drift) * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::emitBursts(float from, float to) {
    // Open at from and closed at to, so adjoining steps share no burst: one at 0.5 fires in the
    // step from 0 to 0.5 and not in the step from 0.5 to 1. A from of -1 takes in time 0.
    for (auto& b : bursts)
        if (b.time > from && b.time <= to) emit(b.count);
}

void ParticleSystem::advanceEmission(float dt) {
    float from = time_, to = time_ + dt;
    emitBursts(from, std::min(to, duration));
    // Whole particles come out and the fraction waits: at a rate of 10 and a dt of 0.25, 2.5 gives
    // 2 now, then 0.5 + 2.5 gives 3.
    emitCarry_ += emissionRate * dt;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    emit(n);
    time_ = to;
    if (time_ < duration) return;
    if (!looping) {
        time_ = duration;
        // playing_ stays set here; simulate() drops it once the last particle has died.
        emitting_ = false;
        return;
    }
    // Keeps the overshoot so that cycles hold their rhythm: with a duration of 5, a time of 5.25
    // becomes 0.25, and the bursts from 0 to 0.25 fire in this same step.
    time_ = std::fmod(time_, duration);
    emitBursts(-1, time_);
}

void ParticleSystem::emitOne() {
    if (int(particles_.size()) >= maxParticles) return;
    float arc = std::clamp(shapeArc, 0.0f, 360.0f);
    // 90 degrees is up, and the arc spreads evenly to both sides: an arc of 60 gives angles from
    // 60 to 120.
    float angle = (90.0f + Random::range(-arc / 2, arc / 2)) * kDegToRad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads births evenly over the circle's area; a plain random radius would
    // crowd the centre.
    Vec2 local = shapePosition.xy() + dir * (shapeRadius * std::sqrt(Random::value()));
    Particle p;
    p.velocity = dir * startSpeed.pick();
    p.position = local;
    // A world particle takes the object's placement at birth and then no longer follows it. Its
    // velocity is only turned, so the object's scale does not change its speed.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().transformPoint(local);
        p.velocity = rotateDegrees(p.velocity, transform().rotation());
    }
    p.lifetime = startLifetime.pick();
    p.size = startSize.pick();
    p.rotation = startRotation.pick();
    p.angularVelocity = angularVelocity.pick();
    // colorOf() and sizeOf() divide by the lifetime, so a particle without one is never stored.
    if (p.lifetime <= 0) return;
    particles_.push_back(p);
}

Vec2 ParticleSystem::toWorld(Vec2 p) const {
    return simulationSpace == ParticleSimulationSpace::Local ? transform().transformPoint(p) : p;
}

float ParticleSystem::sizeScale() const {
    Vec2 s = transform().lossyScale();
    // Averages both axes by magnitude, so a mirrored object keeps its particle size: scales of -2
    // and 4 give 3.
    return (std::abs(s.x) + std::abs(s.y)) / 2;
}

Color ParticleSystem::colorOf(const Particle& p) const {
    if (!endColor) return startColor;
    return Color::lerp(startColor, *endColor, clamp01(p.age / p.lifetime));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    // The factor runs from 1 at birth to endSize at death: with an endSize of 0.5 it is 0.75
    // halfway.
    return p.size * lerp(1.0f, endSize, clamp01(p.age / p.lifetime));
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return gameObject().getComponent<ParticleSystemRenderer>();
}

void ParticleSystem::setMaterial(const Sprite& sprite) {
    if (auto* r = renderer()) r->setMaterial(sprite);
}

} // namespace wm
