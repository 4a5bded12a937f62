/*
 * Turns touches, fast swipes and contact with clouds into faces, sounds and soft-body movements
 * for a character. initialize finds the face and the cloud, start finds the talk bubble and the
 * swipe component, and enable and disable switch the subscriptions. An ended touch becomes a swipe
 * face or a tap, and a tap leads to talking or a drawn body reaction. Reactions are coroutines
 * that mostly act through the hooks, so a controller's overrides take part. Running flags, set
 * before the first wait and cleared at the end, keep exclusive reactions from overlapping.
 */
#include "characters/jelly_character.h"

#include "characters/jelly_touch_feel.h"
#include "characters/talk_bubble_controller.h"
#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/swipe_entity_controller.h"
#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/tasks/scheduler.h"

#include <cmath>

namespace wm {

namespace {

constexpr int kCloudSteps = 50;     // physics steps against a cloud
constexpr double kIdleSeconds = 30; // without touches before the not-me face
constexpr float kFastSwipeVolume = 0.1f;

// Gives 0 when no scheduler exists, so a character can be constructed without one.
double wallClockNow() {
    auto* scheduler = Scheduler::tryCurrent();
    return scheduler ? scheduler->realtime() : 0.0;
}

// A handler skipped once the controller is gone, as a component's own member handler would be.
template <class F>
auto whileAlive(const Component& owner, F handler) {
    return [weak = owner.weak_from_this(), handler](auto&&... args) {
        // The strong pointer lasts through the call, so the controller cannot be freed while its
        // handler runs.
        auto alive = weak.lock();
        if (alive && !alive->isDestroyed()) handler(args...);
    };
}

} // namespace

// Of the 100 numbers, 20 give a tickle, 40 a hiccup, 20 a sneeze and 20 a snore; 59 is still a
// hiccup, 60 a sneeze.
Task<> JellyCharacter::Hooks::BodyReaction(int number) {
    if (number < 20) return Tickle();
    if (number < 60) return Hiccup();
    if (number < 80) return Sneeze();
    return Snore();
}

// Only references are stored, so the owner, the hooks and the sound field must outlive this
// object. No hook is called here, as the controller may still be under construction. The idle time
// counts from this moment.
JellyCharacter::JellyCharacter(Component& owner, Hooks& hooks, const AudioClipRef& fastSwipeSound,
                               Traits traits)
    : _owner(owner), _hooks(hooks), _fastSwipeSound(fastSwipeSound), _traits(traits),
      _lastTouchDate(wallClockNow()) {}

// ---- lifecycle ---------------------------------------------------------------------------

void JellyCharacter::initialize() {
    const std::string& name = _owner.gameObject().name();
    _face.find(name);
    _ownCloud._cloud = NimbusHelper::FindInActiveObjectByName("cloud", name);
}

void JellyCharacter::start() {
    Transform& self = _owner.transform();
    if (!_owner.gameObject().getComponent<JellyTouchFeel>())
        _owner.gameObject().addComponent<JellyTouchFeel>();
    auto* bubble = self.find("talkBubble");
    // Only a direct child is accepted; a talkBubble found deeper down is treated as none.
    _talkBubbleCtrl = bubble && bubble->parent() == &self
                          ? bubble->gameObject().getComponent<TalkBubbleController>()
                          : nullptr;
    _swipeEntityController = _owner.gameObject().getComponent<SwipeEntityController>();
    _pointsRigids.bind(_swipeEntityController.get());
    // Never twice, whatever subscribed before.
    unsubscribeFastSwipe();
    subscribeFastSwipe();
    // Only a warning: the character carries on, and the code that uses the bubble or the swipe
    // component checks for it.
    if (!_swipeEntityController || !_talkBubbleCtrl || !self.find("soundsArea") ||
        !self.find("talkArea"))
        Log::warning("{} '{}' lacks its swipe component, talk bubble, soundsArea or talkArea; "
                     "it will not answer taps",
                     _traits.kind, _owner.gameObject().name());
}

void JellyCharacter::enable() {
    // Goes through the hook rather than straight to touchEnded, so the controller decides which
    // touches concern it.
    _touchSubscription = TouchInspector::OnTouch.subscribe(
        whileAlive(_owner, [this](TouchInfo& t) { _hooks.TouchInspector_OnTouch(t); }));
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        whileAlive(_owner, [this](TouchInfo& t) { _hooks.TouchInspector_OnSwipe(t); }));
    // Found at start; after a disable the whoosh comes back with the touches.
    if (_fastSwipeSubscription == 0) subscribeFastSwipe();
    if (auto* feel = _owner.gameObject().getComponent<JellyTouchFeel>()) feel->setEnabled(true);
}

void JellyCharacter::disable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
    unsubscribeFastSwipe();
    // The character's feel goes quiet with its reactions.
    if (auto* feel = _owner.gameObject().getComponent<JellyTouchFeel>()) feel->setEnabled(false);
}

void JellyCharacter::subscribeFastSwipe() {
    if (auto swipe = _swipeEntityController.lock())
        _fastSwipeSubscription =
            swipe->OnFastSwipe.subscribe(whileAlive(_owner, [this](float) { onFastSwipe(); }));
}

void JellyCharacter::unsubscribeFastSwipe() {
    if (auto swipe = _swipeEntityController.lock())
        swipe->OnFastSwipe.unsubscribe(_fastSwipeSubscription);
    // Zero is what enable takes for "not subscribed", so it is set even when the swipe component
    // has gone.
    _fastSwipeSubscription = 0;
}

// ---- faces -------------------------------------------------------------------------------

void JellyCharacter::showFace(void (JellyFace::*expression)() const) const {
    // Sequences come back here after delays, when the character may already have been destroyed.
    if (!_owner.isDestroyed()) (_face.*expression)();
}

// After 30.4 s the remainder is 0.4 and the face is due; at 31.2 s it is 1.2 and it is not; at
// 60.5 s it is due again. Nothing is remembered, so every call within the window says yes.
bool JellyCharacter::idleFaceDue() const {
    double idle = lastTouchSecondsAgo();
    return idle > kIdleSeconds && std::fmod(idle, kIdleSeconds) < 1.0;
}

Task<> JellyCharacter::IdleFaceAsync() {
    _hooks.SetNotMeFace();
    co_await FiberHelper::DelaySmart(2000, token());
    _hooks.SetNormalFace();
}

// ---- touches -----------------------------------------------------------------------------

double JellyCharacter::lastTouchSecondsAgo() const {
    return wallClockNow() - _lastTouchDate;
}

std::optional<TouchAreas> JellyCharacter::areasOf(const TouchInfo& touch) const {
    return TouchAreas::of(_owner.transform(), _pointsRigids, touch);
}

void JellyCharacter::touchEnded(const TouchInfo& touch, TouchAreas areas) {
    _wasSwiped = false;
    // Tells a HideBubbleAndSmile still waiting that its drag is over; it must change before the
    // reactions below start.
    ++_touchNumber;
    _lastTouchDate = wallClockNow();
    _fastSwipeSoundIsOn = false;
    if (touch.IsSwipe) {
        SwipeFaceAsync(TouchAreas::isWildScribble(touch)).Forget();
        return;
    }
    TapAsync(areas).Forget();
}

Task<> JellyCharacter::SwipeFaceAsync(bool crazy) {
    if (crazy)
        _hooks.SetCrazyFace();
    else
        _hooks.SetNotMeFace();
    // The face stays for four seconds, then the normal one returns through the hook.
    co_await FiberHelper::DelaySmart(4000, token());
    _hooks.SetNormalFace();
}

Task<> JellyCharacter::TapAsync(TouchAreas areas) {
    auto bubble = _talkBubbleCtrl.lock();
    if (!bubble) co_return;
    // Started before the areas are looked at, so any tap that gets here brings the bubble, and it
    // opens while the reaction plays.
    Task<> bubbleShown = bubble->Show();
    // The head wins when a touch counts as both head and body.
    if (areas.head) {
        co_await _hooks.Talk();
        co_return;
    }
    if (!areas.body) co_return;
    co_await _hooks.BodyReaction(Random::range(0, 100));
    co_await bubbleShown;
}

void JellyCharacter::swipeMoving(const TouchInfo& touch) {
    // Ignores drags that did not begin on one of the character's points. It may be called for
    // every movement, since HideBubbleAndSmile lets only the first one through.
    if (!_pointsRigids.bound() || !_pointsRigids.anyIn(touch.StartInstancesIds)) return;
    HideBubbleAndSmile().Forget();
}

Task<> JellyCharacter::HideBubbleAndSmile() {
    // Once per drag; a drag that ended while the bubble popped out keeps its end face.
    if (_wasSwiped) co_return;
    _wasSwiped = true;
    const int touch = _touchNumber;
    if (auto bubble = _talkBubbleCtrl.lock(); bubble && bubble->isActiveAndEnabled())
        co_await bubble->Hide();
    // If the drag began at touch number 4 and ended during the wait, the number is now 5 and the
    // smile is left out.
    if (touch == _touchNumber && !_owner.isDestroyed()) _hooks.SetSmile();
}

void JellyCharacter::onFastSwipe() {
    // One whoosh per touch, however many fast swipes it contains; touchEnded clears the flag.
    if (_fastSwipeSoundIsOn) return;
    _fastSwipeSoundIsOn = true;
    _soundManager.PlayOnce(_fastSwipeSound, token(), kFastSwipeVolume).Forget();
}

// ---- reactions ---------------------------------------------------------------------------

bool JellyCharacter::commonReactionRunning() const {
    // Talking is not counted here; talk has its own flag.
    return _tickleRunning || _hiccupRunning || _sneezeRunning || _snoringRunning;
}

bool JellyCharacter::mayStartExclusive() const {
    // Asks the hook, not commonReactionRunning, so the controller can count reactions of its own
    // as busy.
    return !_owner.isDestroyed() && !_hooks._soundAnimationRunning();
}

Task<> JellyCharacter::tickle(const AudioClipRef& sound) {
    if (!mayStartExclusive()) co_return;
    _tickleRunning = true;
    _hooks.SetSmile();
    // The shiver runs alongside the sound, and both are awaited, so the character stays busy until
    // the longer one is over.
    Task<> shiver = _hooks.Chill(3, 200);
    co_await _soundManager.PlayOnce(sound, token());
    co_await shiver;
    _hooks.SetNormalFace();
    _tickleRunning = false;
}

// frequencyInMs is the pause after each pull, not a rate: 3 and 200 give three pulls over about
// 0.6 s.
Task<> JellyCharacter::chill(int times, int frequencyInMs) {
    for (int i = 0; i < times; ++i) {
        _pointsRigids.pullRingToCentre(0.5f);
        // A plain delay: the shiver ends on its own time even on a dying character.
        co_await Scheduler::current().delay(frequencyInMs / 1000.0);
    }
}

Task<> JellyCharacter::hiccup(const AudioClipRef& sound) {
    if (!mayStartExclusive()) co_return;
    _hiccupRunning = true;
    _hooks.SetCurious();
    _pointsRigids.move(0, {0, 1});
    Task<> playing = _soundManager.PlayOnce(sound, token());
    // The curious face lasts 350 ms, but the reaction stays marked as running until the sound
    // ends.
    co_await FiberHelper::DelaySmart(350, token());
    _hooks.SetNormalFace();
    co_await playing;
    _hiccupRunning = false;
}

Task<> JellyCharacter::sneeze(const AudioClipRef& sound) {
    if (!mayStartExclusive()) co_return;
    _sneezeRunning = true;
    // Set directly on the face, like the curious one below, so overrides of SetSmile and
    // SetCurious do not alter a sneeze; only the closing normal face uses a hook.
    _face.smile();
    Task<> playing = _soundManager.PlayOnce(sound, token());
    co_await FiberHelper::DelaySmart(200, token());
    // No wait lies between this and the curious face, so the character is not left without an
    // expression.
    _face.hideAll();
    _pointsRigids.move(0, {0, 0.5f});
    _face.curious();
    co_await FiberHelper::DelaySmart(300, token());
    _hooks.SetNormalFace();
    co_await playing;
    _sneezeRunning = false;
}

void JellyCharacter::breatheIn(float squash, bool scaleMouthCurious) const {
    if (scaleMouthCurious) _face.stretchCuriousMouth(squash);
}

// Lifts the mouth and lowers it by the same 0.05 three times, about 600 ms in all, so it ends at
// the height it started from.
Task<> JellyCharacter::BreatheOut(const bool& scaleMouthCurious) {
    breatheIn(1, scaleMouthCurious);
    for (int i = 0; i < 3; ++i) {
        _face.raiseCuriousMouth(0.05f);
        co_await FiberHelper::DelaySmart(100, token());
        _face.raiseCuriousMouth(-0.05f);
        co_await FiberHelper::DelaySmart(100, token());
    }
}

// Two breaths in and out take about 4 s: 1200 + 600 + 400 + 1200 + 600 ms, and then the rest of
// the sound. scaleMouthCurious is a reference read at each breath, so it must outlive the whole
// sequence; a temporary would not.
Task<> JellyCharacter::snore(const AudioClipRef& sound, const bool& scaleMouthCurious) {
    if (!mayStartExclusive()) co_return;
    _snoringRunning = true;
    _face.curious();
    Task<> playing = _soundManager.PlayOnce(sound, token());
    breatheIn(-1, scaleMouthCurious);
    co_await FiberHelper::DelaySmart(1200, token());
    co_await BreatheOut(scaleMouthCurious);
    co_await FiberHelper::DelaySmart(400, token());
    breatheIn(-1, scaleMouthCurious);
    co_await FiberHelper::DelaySmart(1200, token());
    co_await BreatheOut(scaleMouthCurious);
    co_await playing;
    _hooks.SetNormalFace();
    _snoringRunning = false;
}

Task<> JellyCharacter::talk(const AudioClipRef& sound) {
    // Does not ask mayStartExclusive, so talk itself does not refuse during a tickle or a snore,
    // only while already talking.
    if (_owner.isDestroyed() || _talkRunning) co_return;
    _talkRunning = true;
    _hooks.SetCurious();
    co_await _soundManager.PlayOnce(sound, token(), _traits.talkVolume);
    _hooks.SetNormalFace();
    _talkRunning = false;
}

// ---- the own cloud -----------------------------------------------------------------------

void JellyCharacter::scaleMass(float factor) const {
    if (_owner.isDestroyed()) return;
    if (auto* jelly = _owner.gameObject().getComponent<JellySprite>()) {
        jelly->setMass(jelly->mass() * factor);
        jelly->reapplyMass();
    }
}

// The body turns lighter only once the cloud has appeared. With a factor of 4 a mass of 8 becomes
// 2, and hideCloud brings it back to 8. The two must be called in pairs or the mass drifts, and
// the factor must not be zero.
Task<> JellyCharacter::showCloud() {
    _ownCloud.appear();
    co_await FiberHelper::DelaySmart(1400, token());
    _ownCloud.endPuff();
    scaleMass(1 / _traits.cloudMassFactor);
}

Task<> JellyCharacter::hideCloud() {
    // The weight returns before the burst, not after it, so the body is heavy again as the cloud
    // breaks.
    scaleMass(_traits.cloudMassFactor);
    _ownCloud.burst();
    co_await FiberHelper::DelaySmart(1400, token());
    _ownCloud.vanish();
}

Task<> JellyCharacter::RideCloud() {
    // Stays set until the cloud has been hidden, so that stayAgainst cannot start a second ride
    // and divide the mass twice.
    _cloudVisible = true;
    co_await _hooks.ShowCloud();
    co_await FiberHelper::DelaySmart(10000, token());
    co_await _hooks.HideCloud();
    _cloudVisible = false;
}

void JellyCharacter::stayAgainst(Collider2D& other) {
    if (!other.gameObject().name().starts_with("cloud")) return;
    ++_cloudTouchedCounter;
    // The 50th step in contact starts the ride. The counter is not reset here but by leftContact,
    // so a character still against a cloud when the ride ends sets off again.
    if (_cloudTouchedCounter >= kCloudSteps && !_cloudVisible) RideCloud().Forget();
}

} // namespace wm
