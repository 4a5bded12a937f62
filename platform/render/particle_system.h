#pragma once
// A particle emitter, simulated in the animation phase. Its look (picture, sorting) lives in the
// ParticleSystemRenderer of the same object, which it adds when the object has none.
//
// play / stop / pause / clear act on the systems of the child objects too unless told not to,
// so a burst made of several systems is started with one call.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/float_range.h"
#include "platform/render/particle_burst.h"

#include <optional>
#include <vector>

namespace wm {

class ParticleSystemRenderer;
struct Sprite;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vec2 position;             // world units, in the simulation space
    Vec2 velocity;             // world units per second, in the simulation space
    float age = 0;             // seconds
    float lifetime = 1;        // seconds
    float size = 1;            // world units at birth
    float rotation = 0;        // degrees
    float angularVelocity = 0; // degrees per second
};

class ParticleSystem : public Component {
public:
    // One cycle.
    float duration = 5; // seconds
    bool looping = true;
    bool playOnAwake = true; // starts whenever the object becomes active
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Each particle at birth.
    FloatRange startLifetime{5};   // seconds
    FloatRange startSpeed{5};      // world units per second, away from the shape's centre
    FloatRange startSize{1};       // world units
    FloatRange startRotation{0};   // degrees
    FloatRange angularVelocity{0}; // degrees per second
    Color startColor = Color::white();
    // Over its lifetime.
    std::optional<Color> endColor; // reached at the end of the lifetime; none keeps startColor
    float endSize = 1;             // size multiplier reached at the end of the lifetime
    Vec2 gravity{0, 0};            // world units per second squared
    Vec2 velocity{0, 0};           // world units per second added to every particle
    // Emission.
    float emissionRate = 10; // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape: a circle (a point when the radius is 0), emitting outwards within an arc centred on
    // the object's up direction.
    Vec3 shapePosition{};  // world units, relative to the object
    float shapeRadius = 0; // world units
    float shapeArc = 360;  // degrees

    void play(bool withChildren = true);
    void stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    void emit(int count);

    // Started and not yet stopped (a finished cycle of a non-looping system counts as stopped
    // once its last particle has died).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; } // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }

    // Simulation space to world.
    Vec2 toWorld(Vec2 p) const;
    // How the object's scale grows the particles.
    float sizeScale() const;
    // Colour and size multiplier of a particle now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    ParticleSystemRenderer* renderer() const;
    // Shortcut for renderer()->material: the picture of every particle.
    void setMaterial(const Sprite& sprite);

    // Called by the render system once a frame.
    void simulate(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> family(bool withChildren);
    void validate();
    void emitBursts(float from, float to);
    void advanceEmission(float dt);
    void ageParticles(float dt);
    void emitOne();

    std::vector<Particle> particles_;
    float time_ = 0, emitCarry_ = 0;
    bool playing_ = false, emitting_ = false, paused_ = false;
};

} // namespace wm
