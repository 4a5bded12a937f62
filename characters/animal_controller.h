#pragma once
// One soft-bodied farm animal: a jelly body with a face of switchable parts, a talk bubble,
// crumbs and a small cloud of its own. A tap on the head makes it talk, a tap on the body starts
// one of five sound reactions, dragging pulls faces, and it closes its eyes when left alone.
// Each species is a subclass that only names itself; all behaviour lives here.

#include "characters/jelly_face.h"
#include "characters/jelly_points.h"
#include "characters/own_cloud.h"
#include "characters/touch_areas.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/task.h"

#include <optional>
#include <string>

namespace wm {

class ParticleSystem;
class SwipeEntityController;
class TalkBubbleController;
class TouchInfo;

class AnimalController : public Component {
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
    bool cloudVisible() const { return _cloudVisible; }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Initialize();
    virtual void SetSmile();
    virtual void SetCurious();
    virtual void SetNormalFace();
    virtual void SetCrazyFace();
    virtual void SetLaughingFace();
    virtual void SetNotMeFace();
    virtual Task<> Tickle();
    virtual Task<> Spit();
    virtual Task<> Sneeze();
    virtual Task<> Snore();
    virtual Task<> Hiccup();
    virtual Task<> Chill(int times, int frequencyInMs);
    virtual Task<> Talk();
    virtual Task<> ShowCloud();
    virtual Task<> HideCloud();
    virtual void TouchInspector_OnTouch(TouchInfo& obj);
    virtual void TouchInspector_OnSwipe(TouchInfo& obj);

    // A sound reaction or the dance runs (talking does not count).
    bool _soundAnimationRunning() const;
    double _lastTouchSecondsAgo() const;

    // Snoring squashes the curious mouth.
    bool ScaleMouthCurious = true;

    JellyFace _face;
    OwnCloud _ownCloud;
    JellyPoints _pointsRigids;
    Ref<TalkBubbleController> _talkBubbleCtrl;
    Ref<ParticleSystem> _crumbsParticle;
    Ref<SwipeEntityController> _swipeEntityController;
    SoundManager _soundManager;

private:
    void _swipeEntityController_OnFastSwipe(float obj);
    Task<> ShowAndHideCloud();
    Task<> SwipeFaceAsync(bool crazy);
    Task<> TapAsync(TouchAreas areas);
    Task<> RandomSoundReaction();
    Task<> HideBubbleAndSmile();
    Task<> IdleFaceAsync();
    Task<> BreatheOut();
    Task<> Chew();
    void noteTouchEnded();
    void breatheIn(float squash);
    void scaleMass(float factor);
    void pushSoftBody(Vec2 force);
    void subscribeFastSwipe();
    void unsubscribeFastSwipe();
    CancellationToken token() const { return destroyCancellationToken(); }

    double _lastTouchDate;
    bool _cloudVisible = false;
    std::int32_t _cloudTouchedCounter = 0;
    bool _tickleRunning = false, _talkRunning = false, _hiccupRunning = false,
         _spittingRunning = false, _danceRunning = false, _sneezeRunning = false,
         _snoringRunning = false;
    std::string _prefix;
    bool _fastSwipeSoundIsOn = false;
    bool _wasSwiped = false;
    int _touchSubscription = 0, _swipeSubscription = 0, _fastSwipeSubscription = 0;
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
