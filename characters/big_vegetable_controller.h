#pragma once
// A big soft-bodied fruit or vegetable with a face. A sibling of the animal: the same face
// parts, bubble, swipe faces, idle face and own cloud, fewer sound reactions (no spitting, no
// eating, no dancing), a giggle when a worm bumps into it, and a cloud that comes from lying
// against a cloud and makes it very light.

#include "characters/jelly_face.h"
#include "characters/jelly_points.h"
#include "characters/own_cloud.h"
#include "characters/touch_areas.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/task.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wm {

class SwipeEntityController;
class TalkBubbleController;
class TouchInfo;

class BigVegetableController : public Component {
public:
    explicit BigVegetableController(std::string prefix);

    AudioClipRef TickleSound, TalkSound, HiccupSound, FastSwipeSound, GiggleSound, SneezeSound,
        SnoringSound;

    const std::string& prefix() const { return _prefix; }
    bool isBusy() const { return _soundAnimationRunning(); }
    bool cloudVisible() const { return _cowCloudVisible; }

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
    virtual Task<> SetYikes();
    virtual Task<> Tickle();
    virtual Task<> Hiccup();
    virtual Task<> Chill(int times, int frequencyInMs);
    virtual Task<> Sneeze();
    virtual Task<> Snore();
    virtual Task<> Talk();
    virtual Task<> ShowCloud();
    virtual Task<> HideCloud();
    virtual void TouchInspector_OnTouch(TouchInfo& obj);
    virtual void TouchInspector_OnSwipe(TouchInfo& obj);

    // Tickle, hiccup, sneeze or snore runs.
    bool _soundAnimationRunning() const;
    double _lastTouchSecondsAgo() const;

    bool ScaleMouthCurious = true;

    JellyFace _face;
    OwnCloud _ownCloud;
    JellyPoints _pointsRigids;
    Ref<TalkBubbleController> _talkBubbleCtrl;
    Ref<SwipeEntityController> _swipeEntityController;
    SoundManager _soundManager;

private:
    void _swipeEntityController_OnFastSwipe(float obj);
    Task<> SwipeFaceAsync(bool crazy);
    Task<> TapAsync(TouchAreas areas);
    Task<> RandomSoundReaction();
    Task<> HideBubbleAndSmile();
    Task<> IdleFaceAsync();
    Task<> RideCloud();
    Task<> BreatheOut();
    void breatheIn(float squash);
    void scaleMass(float factor);
    void subscribeFastSwipe();
    void unsubscribeFastSwipe();
    bool lyingStill() const;
    CancellationToken token() const { return destroyCancellationToken(); }

    double _lastTouchDate;
    bool _cowCloudVisible = false;
    std::int32_t _cloudTouchedCounter = 0;
    bool _tickleRunning = false, _talkRunning = false, _hiccupRunning = false,
         _sneezeRunning = false, _snoringRunning = false;
    std::string _prefix;
    bool _fastSwipeSoundIsOn = false;
    bool _wasSwiped = false;
    int _touchSubscription = 0, _swipeSubscription = 0, _fastSwipeSubscription = 0;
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
