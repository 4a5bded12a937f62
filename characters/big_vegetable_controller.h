#pragma once
// A big soft-bodied fruit or vegetable with a face. A sibling of the animal, sharing its
// JellyCharacter core: the same face parts, bubble, swipe faces, idle face and own cloud, fewer
// sound reactions (no spitting, no eating, no dancing), a giggle when a worm bumps into it, and a
// cloud that comes from lying against a cloud and makes it very light.

#include "characters/jelly_character.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/task.h"

#include <string>

namespace wm {

class BigVegetableController : public Component, protected JellyCharacter::Hooks {
public:
    explicit BigVegetableController(std::string prefix);

    AudioClipRef TickleSound, TalkSound, HiccupSound, FastSwipeSound, GiggleSound, SneezeSound,
        SnoringSound;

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
    virtual Task<> SetYikes();
    Task<> Tickle() override { return _jelly.tickle(TickleSound); }
    Task<> Hiccup() override { return _jelly.hiccup(HiccupSound); }
    Task<> Chill(int times, int frequencyInMs) override {
        return _jelly.chill(times, frequencyInMs);
    }
    Task<> Sneeze() override { return _jelly.sneeze(SneezeSound); }
    Task<> Snore() override { return _jelly.snore(SnoringSound, ScaleMouthCurious); }
    Task<> Talk() override { return _jelly.talk(TalkSound); }
    Task<> ShowCloud() override { return _jelly.showCloud(); }
    Task<> HideCloud() override { return _jelly.hideCloud(); }
    void TouchInspector_OnTouch(TouchInfo& obj) override;
    void TouchInspector_OnSwipe(TouchInfo& obj) override { _jelly.swipeMoving(obj); }

    // Tickle, hiccup, sneeze or snore runs.
    bool _soundAnimationRunning() const override { return _jelly.commonReactionRunning(); }
    double _lastTouchSecondsAgo() const { return _jelly.lastTouchSecondsAgo(); }

    bool ScaleMouthCurious = true;

    JellyCharacter _jelly;

private:
    bool lyingStill() const;
    CancellationToken token() const { return destroyCancellationToken(); }

    std::string _prefix;
};

// The scene fields of every big vegetable, for the species' registrations.
template <class T>
void describeBigVegetableFields(ComponentRegistry::Builder<T>& t) {
    t.field("TickleSound", &BigVegetableController::TickleSound);
    t.field("TalkSound", &BigVegetableController::TalkSound);
    t.field("HiccupSound", &BigVegetableController::HiccupSound);
    t.field("FastSwipeSound", &BigVegetableController::FastSwipeSound);
    t.field("GiggleSound", &BigVegetableController::GiggleSound);
    t.field("SneezeSound", &BigVegetableController::SneezeSound);
    t.field("SnoringSound", &BigVegetableController::SnoringSound);
}

} // namespace wm
