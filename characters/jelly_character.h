#pragma once
// The core every soft character with a face shares (the farm animals and the big vegetables;
// later the frog, the stork and the other characters built on them): face, soft-body points,
// talk bubble, own cloud, the touch, swipe and fast-swipe rules, the idle face and the common
// reactions (tickle, hiccup, sneeze, snore, talk). A controller owns one and keeps only what is
// its own; the core calls back through Hooks, so an override in a controller or a species
// changes the shared sequences too.

#include "characters/jelly_face.h"
#include "characters/jelly_points.h"
#include "characters/own_cloud.h"
#include "characters/touch_areas.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <cstdint>
#include <memory>

namespace wm {

class Collider2D;
class SwipeEntityController;
class TalkBubbleController;
class TouchInfo;

class JellyCharacter {
public:
    // What the core asks of its controller. The controllers override these as their virtual
    // operations; a subclass that replaces one changes every sequence that uses it.
    class Hooks {
    public:
        virtual void SetSmile() = 0;
        virtual void SetCurious() = 0;
        virtual void SetNormalFace() = 0;
        virtual void SetCrazyFace() = 0;
        virtual void SetNotMeFace() = 0;
        virtual Task<> Tickle() = 0;
        virtual Task<> Hiccup() = 0;
        virtual Task<> Sneeze() = 0;
        virtual Task<> Snore() = 0;
        virtual Task<> Chill(int times, int frequencyInMs) = 0;
        virtual Task<> Talk() = 0;
        virtual Task<> ShowCloud() = 0;
        virtual Task<> HideCloud() = 0;
        virtual void TouchInspector_OnTouch(TouchInfo& obj) = 0;
        virtual void TouchInspector_OnSwipe(TouchInfo& obj) = 0;
        // An exclusive reaction runs; the exclusive reactions refuse to start meanwhile.
        virtual bool _soundAnimationRunning() const = 0;
        // The reaction to a tap on the body for a number drawn from 0 to 99.
        virtual Task<> BodyReaction(int number);

    protected:
        ~Hooks() = default;
    };

    // The few numbers in which the kinds of character differ.
    struct Traits {
        const char* kind;      // names the character in log lines
        float talkVolume;      // of TalkSound
        float cloudMassFactor; // the own cloud divides the soft body's mass by it
    };

    // `owner` is the controller, which also implements the hooks; `fastSwipeSound` is its
    // field, played once per touch on a fast fling.
    JellyCharacter(Component& owner, Hooks& hooks, const AudioClipRef& fastSwipeSound,
                   Traits traits);

    // Lets the core's sequences keep their controller alive, as the controller's own do.
    std::weak_ptr<Component> weak_from_this() const { return _owner.weak_from_this(); }

    // ---- lifecycle, called from the controller's hooks of the same name
    void initialize();
    void start();
    void enable();
    void disable();

    // ---- faces: one of JellyFace's expressions, unless the character has been destroyed
    void showFace(void (JellyFace::*expression)() const) const;

    // ---- touches
    // Where a touch began on the character, or none when it did not begin on it.
    std::optional<TouchAreas> areasOf(const TouchInfo& touch) const;
    // The end of a touch that began on the character: a swipe face or a tap reaction.
    void touchEnded(const TouchInfo& touch, TouchAreas areas);
    void swipeMoving(const TouchInfo& touch);
    double lastTouchSecondsAgo() const;
    // Within the one-second window of every 30 s without touches.
    bool idleFaceDue() const;
    Task<> IdleFaceAsync();

    // ---- the common reactions; the exclusive ones refuse while the controller is busy
    bool commonReactionRunning() const;
    Task<> tickle(const AudioClipRef& sound);
    Task<> chill(int times, int frequencyInMs);
    Task<> hiccup(const AudioClipRef& sound);
    Task<> sneeze(const AudioClipRef& sound);
    Task<> snore(const AudioClipRef& sound, const bool& scaleMouthCurious);
    Task<> talk(const AudioClipRef& sound);
    // Not destroyed and not busy.
    bool mayStartExclusive() const;

    // ---- the own cloud
    bool cloudVisible() const { return _cloudVisible; }
    Task<> showCloud();
    Task<> hideCloud();
    // Shows the cloud, rides it for 10 s and hides it again.
    Task<> RideCloud();
    // A physics step against `other`; enough of them against a cloud bring the own cloud.
    void stayAgainst(Collider2D& other);
    void leftContact() { _cloudTouchedCounter = 0; }
    void scaleMass(float factor) const;

    JellyFace _face;
    OwnCloud _ownCloud;
    JellyPoints _pointsRigids;
    Ref<TalkBubbleController> _talkBubbleCtrl;
    Ref<SwipeEntityController> _swipeEntityController;
    SoundManager _soundManager;

private:
    Task<> SwipeFaceAsync(bool crazy);
    Task<> TapAsync(TouchAreas areas);
    Task<> HideBubbleAndSmile();
    Task<> BreatheOut(const bool& scaleMouthCurious);
    void breatheIn(float squash, bool scaleMouthCurious) const;
    void onFastSwipe();
    void subscribeFastSwipe();
    void unsubscribeFastSwipe();
    CancellationToken token() const { return _owner.destroyCancellationToken(); }

    Component& _owner;
    Hooks& _hooks;
    const AudioClipRef& _fastSwipeSound;
    Traits _traits;
    double _lastTouchDate;
    bool _cloudVisible = false;
    std::int32_t _cloudTouchedCounter = 0;
    bool _tickleRunning = false, _talkRunning = false, _hiccupRunning = false,
         _sneezeRunning = false, _snoringRunning = false;
    bool _fastSwipeSoundIsOn = false;
    bool _wasSwiped = false; // the smile of this drag is on its way
    int _touchNumber = 0;    // touches ended so far
    int _touchSubscription = 0, _swipeSubscription = 0, _fastSwipeSubscription = 0;
};

} // namespace wm
