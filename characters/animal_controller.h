#pragma once
// One soft-bodied farm animal: a jelly body with a face of switchable parts, a talk bubble,
// crumbs and a small cloud of its own. A tap on the head makes it talk, a tap on the body starts
// one of five sound reactions, dragging pulls faces, and it closes its eyes when left alone.
// What it shares with the other soft characters lives in its JellyCharacter; this adds the spit,
// eating and dancing, the being-touched state and the cloud that comes from the sky. Each
// species is a subclass that only names itself.

#include "characters/jelly_character.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/task.h"

#include <optional>
#include <string>

namespace wm {

class ParticleSystem;

class AnimalController : public Component, protected JellyCharacter::Hooks {
public:
    explicit AnimalController(std::string prefix);

    AudioClipRef TickleSound, TalkSound, HiccupSound, SpitSound, EatingSound, FastSwipeSound,
        SneezeSound, SnoringSound;
    // From the beginning to the end of a touch that starts on the animal.
    bool BeingTouched = false;

    // Chewing with crumbs (of the given colour), called by the vegetables it eats.
    virtual Task<> Eat(std::optional<Color> crumbsColor);
    // Seven pairs of pushes to the music.
    virtual Task<> Dance();

    const std::string& prefix() const { return _prefix; }
    bool isBusy() const { return _soundAnimationRunning(); }
    bool cloudVisible() const { return _jelly.cloudVisible(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override { _jelly.enable(); }
    void OnDisable() override { _jelly.disable(); }

    virtual void Initialize() { _jelly.initialize(); }
    void SetSmile() override { _jelly.showFace(&JellyFace::smile); }
    void SetCurious() override { _jelly.showFace(&JellyFace::curious); }
    void SetNormalFace() override { _jelly.showFace(&JellyFace::normal); }
    void SetCrazyFace() override { _jelly.showFace(&JellyFace::crazy); }
    virtual void SetLaughingFace() { _jelly.showFace(&JellyFace::laughing); }
    void SetNotMeFace() override { _jelly.showFace(&JellyFace::notMe); }
    Task<> Tickle() override { return _jelly.tickle(TickleSound); }
    virtual Task<> Spit();
    Task<> Sneeze() override { return _jelly.sneeze(SneezeSound); }
    Task<> Snore() override { return _jelly.snore(SnoringSound, ScaleMouthCurious); }
    Task<> Hiccup() override { return _jelly.hiccup(HiccupSound); }
    Task<> Chill(int times, int frequencyInMs) override {
        return _jelly.chill(times, frequencyInMs);
    }
    Task<> Talk() override { return _jelly.talk(TalkSound); }
    Task<> ShowCloud() override { return _jelly.showCloud(); }
    Task<> HideCloud() override { return _jelly.hideCloud(); }
    void TouchInspector_OnTouch(TouchInfo& obj) override;
    void TouchInspector_OnSwipe(TouchInfo& obj) override { _jelly.swipeMoving(obj); }
    Task<> BodyReaction(int number) override;

    // A sound reaction or the dance runs (talking does not count).
    bool _soundAnimationRunning() const override;
    double _lastTouchSecondsAgo() const { return _jelly.lastTouchSecondsAgo(); }

    // Snoring squashes the curious mouth.
    bool ScaleMouthCurious = true;

    JellyCharacter _jelly;
    Ref<ParticleSystem> _crumbsParticle;

private:
    Task<> Chew();
    void pushSoftBody(Vec2 force);
    CancellationToken token() const { return destroyCancellationToken(); }

    bool _spittingRunning = false, _danceRunning = false;
    std::string _prefix;
};

// The scene fields of every animal, for the species' registrations.
template <class T>
void describeAnimalFields(ComponentRegistry::Builder<T>& t) {
    t.field("TickleSound", &AnimalController::TickleSound);
    t.field("TalkSound", &AnimalController::TalkSound);
    t.field("HiccupSound", &AnimalController::HiccupSound);
    t.field("SpitSound", &AnimalController::SpitSound);
    t.field("EatingSound", &AnimalController::EatingSound);
    t.field("FastSwipeSound", &AnimalController::FastSwipeSound);
    t.field("SneezeSound", &AnimalController::SneezeSound);
    t.field("SnoringSound", &AnimalController::SnoringSound);
}

} // namespace wm
