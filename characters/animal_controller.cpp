#include "characters/animal_controller.h"

#include "characters/talk_bubble_controller.h"
#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/swipe_entity_controller.h"
#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/tasks/scheduler.h"

#include <algorithm>
#include <cmath>

namespace wm {

namespace {

constexpr float kSkyHeight = 7;          // world units; the sky begins above the screen
constexpr int kCloudSteps = 50;          // physics steps held against a cloud
constexpr double kIdleSeconds = 30;      // without touches before the not-me face
constexpr float kFastSwipeVolume = 0.1f;

double wallClockNow() {
    auto* scheduler = Scheduler::tryCurrent();
    return scheduler ? scheduler->realtime() : 0.0;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

AnimalController::AnimalController(std::string prefix)
    : _lastTouchDate(wallClockNow()), _prefix(std::move(prefix)) {}

bool AnimalController::_soundAnimationRunning() const {
    return _tickleRunning || _hiccupRunning || _spittingRunning || _danceRunning ||
           _sneezeRunning || _snoringRunning;
}

double AnimalController::_lastTouchSecondsAgo() const { return wallClockNow() - _lastTouchDate; }

// ---- lifecycle ---------------------------------------------------------------------------

void AnimalController::Start() {
    Initialize();
    auto* bubble = transform().find("talkBubble");
    _talkBubbleCtrl = bubble && bubble->parent() == &transform()
                          ? bubble->gameObject().getComponent<TalkBubbleController>()
                          : nullptr;
    _swipeEntityController = gameObject().getComponent<SwipeEntityController>();
    _pointsRigids.bind(_swipeEntityController.get());
    auto* crumbs = transform().find("Crumbs/Particle System");
    _crumbsParticle = crumbs ? crumbs->gameObject().getComponent<ParticleSystem>() : nullptr;
    unsubscribeFastSwipe();
    subscribeFastSwipe();
    if (!_swipeEntityController || !_talkBubbleCtrl || !transform().find("soundsArea") ||
        !transform().find("talkArea"))
        Log::warning("animal '{}' lacks its swipe component, talk bubble, soundsArea or "
                     "talkArea; it will not answer taps",
                     gameObject().name());
}

void AnimalController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &AnimalController::TouchInspector_OnTouch);
    _swipeSubscription =
        TouchInspector::OnSwipeMoving.subscribe(this, &AnimalController::TouchInspector_OnSwipe);
    // Found at start; after a disable the whoosh comes back with the touches.
    if (_fastSwipeSubscription == 0) subscribeFastSwipe();
}

void AnimalController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    unsubscribeFastSwipe();
}

void AnimalController::subscribeFastSwipe() {
    if (auto swipe = _swipeEntityController.lock())
        _fastSwipeSubscription = swipe->OnFastSwipe.subscribe(
            this, &AnimalController::_swipeEntityController_OnFastSwipe);
}

void AnimalController::unsubscribeFastSwipe() {
    if (auto swipe = _swipeEntityController.lock())
        swipe->OnFastSwipe.unsubscribe(_fastSwipeSubscription);
    _fastSwipeSubscription = 0;
}

void AnimalController::Update() {
    if (transform().position().y > kSkyHeight && !_cloudVisible) ShowAndHideCloud().Forget();
    double idle = _lastTouchSecondsAgo();
    if (idle > kIdleSeconds && std::fmod(idle, kIdleSeconds) < 1.0 && !_soundAnimationRunning())
        IdleFaceAsync().Forget();
}

void AnimalController::Initialize() {
    _face.find(gameObject().name());
    _ownCloud._cloud = NimbusHelper::FindInActiveObjectByName("cloud", gameObject().name());
}

// ---- faces -------------------------------------------------------------------------------

void AnimalController::SetSmile() {
    if (isDestroyed()) return;
    _face.smile();
}

void AnimalController::SetCurious() {
    if (isDestroyed()) return;
    _face.curious();
}

void AnimalController::SetNormalFace() {
    if (isDestroyed()) return;
    _face.normal();
}

void AnimalController::SetCrazyFace() {
    if (isDestroyed()) return;
    _face.crazy();
}

void AnimalController::SetLaughingFace() {
    if (isDestroyed()) return;
    _face.laughing();
}

void AnimalController::SetNotMeFace() {
    if (isDestroyed()) return;
    _face.notMe();
}

Task<> AnimalController::IdleFaceAsync() {
    SetNotMeFace();
    co_await FiberHelper::DelaySmart(2000, token());
    SetNormalFace();
}

// ---- touches -----------------------------------------------------------------------------

void AnimalController::noteTouchEnded() {
    BeingTouched = false;
    _wasSwiped = false;
    _lastTouchDate = wallClockNow();
    _fastSwipeSoundIsOn = false;
}

void AnimalController::TouchInspector_OnTouch(TouchInfo& obj) {
    auto areas = TouchAreas::of(transform(), _pointsRigids, obj);
    if (!areas) return;
    if (obj.Phase != TouchPhase::Ended) {
        BeingTouched = true;
        return;
    }
    noteTouchEnded();
    if (obj.IsSwipe) {
        SwipeFaceAsync(TouchAreas::isWildScribble(obj)).Forget();
        return;
    }
    TapAsync(*areas).Forget();
}

Task<> AnimalController::SwipeFaceAsync(bool crazy) {
    if (crazy)
        SetCrazyFace();
    else
        SetNotMeFace();
    co_await FiberHelper::DelaySmart(4000, token());
    SetNormalFace();
}

Task<> AnimalController::TapAsync(TouchAreas areas) {
    auto bubble = _talkBubbleCtrl.lock();
    if (!bubble) co_return;
    Task<> bubbleShown = bubble->Show();
    if (areas.head) {
        co_await Talk();
        co_return;
    }
    if (!areas.body) co_return;
    co_await RandomSoundReaction();
    co_await bubbleShown;
}

Task<> AnimalController::RandomSoundReaction() {
    int number = Random::range(0, 100);
    if (number < 20) return Tickle();
    if (number < 60) return Hiccup();
    if (number < 80) return Sneeze();
    if (number < 90) return Snore();
    return Spit();
}

void AnimalController::TouchInspector_OnSwipe(TouchInfo& obj) {
    if (!_pointsRigids.bound() || !_pointsRigids.anyIn(obj.StartInstancesIds)) return;
    HideBubbleAndSmile().Forget();
}

Task<> AnimalController::HideBubbleAndSmile() {
    if (auto bubble = _talkBubbleCtrl.lock(); bubble && bubble->isActiveAndEnabled())
        co_await bubble->Hide();
    if (!_wasSwiped) SetSmile();
    _wasSwiped = true;
}

void AnimalController::_swipeEntityController_OnFastSwipe(float /*obj*/) {
    if (_fastSwipeSoundIsOn) return;
    _fastSwipeSoundIsOn = true;
    _soundManager.PlayOnce(FastSwipeSound, token(), kFastSwipeVolume).Forget();
}

// ---- reactions ---------------------------------------------------------------------------

Task<> AnimalController::Tickle() {
    if (_soundAnimationRunning() || isDestroyed()) co_return;
    _tickleRunning = true;
    SetSmile();
    Task<> shiver = Chill(3, 200);
    co_await _soundManager.PlayOnce(TickleSound, token());
    co_await shiver;
    SetNormalFace();
    _tickleRunning = false;
}

Task<> AnimalController::Chill(int times, int frequencyInMs) {
    for (int i = 0; i < times; ++i) {
        _pointsRigids.pullRingToCentre(0.5f);
        // A plain delay: the shiver ends on its own time even on a dying animal.
        co_await Scheduler::current().delay(frequencyInMs / 1000.0);
    }
}

Task<> AnimalController::Hiccup() {
    if (_soundAnimationRunning()) co_return;
    _hiccupRunning = true;
    SetCurious();
    _pointsRigids.move(0, {0, 1});
    Task<> sound = _soundManager.PlayOnce(HiccupSound, token());
    co_await FiberHelper::DelaySmart(350, token());
    SetNormalFace();
    co_await sound;
    _hiccupRunning = false;
}

Task<> AnimalController::Sneeze() {
    if (_soundAnimationRunning() || isDestroyed()) co_return;
    _sneezeRunning = true;
    _face.smile();
    Task<> sound = _soundManager.PlayOnce(SneezeSound, token());
    co_await FiberHelper::DelaySmart(200, token());
    _face.hideAll();
    _pointsRigids.move(0, {0, 0.5f});
    _face.curious();
    co_await FiberHelper::DelaySmart(300, token());
    SetNormalFace();
    co_await sound;
    _sneezeRunning = false;
}

void AnimalController::breatheIn(float squash) {
    if (ScaleMouthCurious) _face.stretchCuriousMouth(squash);
}

Task<> AnimalController::BreatheOut() {
    breatheIn(1);
    for (int i = 0; i < 3; ++i) {
        _face.raiseCuriousMouth(0.05f);
        co_await FiberHelper::DelaySmart(100, token());
        _face.raiseCuriousMouth(-0.05f);
        co_await FiberHelper::DelaySmart(100, token());
    }
}

Task<> AnimalController::Snore() {
    if (_soundAnimationRunning() || isDestroyed()) co_return;
    _snoringRunning = true;
    _face.curious();
    Task<> sound = _soundManager.PlayOnce(SnoringSound, token());
    breatheIn(-1);
    co_await FiberHelper::DelaySmart(1200, token());
    co_await BreatheOut();
    co_await FiberHelper::DelaySmart(400, token());
    breatheIn(-1);
    co_await FiberHelper::DelaySmart(1200, token());
    co_await BreatheOut();
    co_await sound;
    SetNormalFace();
    _snoringRunning = false;
}

Task<> AnimalController::Spit() {
    if (_soundAnimationRunning() || isDestroyed()) co_return;
    _spittingRunning = true;
    SetLaughingFace();
    co_await _soundManager.PlayOnce(SpitSound, token());
    SetNormalFace();
    _spittingRunning = false;
}

Task<> AnimalController::Talk() {
    if (_talkRunning) co_return;
    _talkRunning = true;
    SetCurious();
    co_await _soundManager.PlayOnce(TalkSound, token());
    SetNormalFace();
    _talkRunning = false;
}

Task<> AnimalController::Dance() {
    if (_soundAnimationRunning()) co_return;
    _danceRunning = true;
    for (int i = 0; i < 7; ++i) {
        pushSoftBody({8, 8});
        co_await FiberHelper::DelaySmart(400, token());
        pushSoftBody({-8, 8});
        co_await FiberHelper::DelaySmart(400, token());
    }
    _danceRunning = false;
}

Task<> AnimalController::Chew() {
    for (int i = 0; i < 3; ++i) {
        co_await FiberHelper::DelaySmart(150, token());
        JellyFace::setActive(_face._mouthHappy, false);
        JellyFace::setActive(_face._mouthStandard, true);
        co_await FiberHelper::DelaySmart(150, token());
        JellyFace::setActive(_face._mouthHappy, true);
        JellyFace::setActive(_face._mouthStandard, false);
    }
}

Task<> AnimalController::Eat(std::optional<Color> crumbsColor) {
    _face.smile();
    Task<> sound = _soundManager.PlayOnce(EatingSound, token());
    auto crumbs = _crumbsParticle.lock();
    if (crumbs && !crumbs->isDestroyed()) {
        crumbs->play();
        if (crumbsColor) crumbs->startColor = *crumbsColor;
    }
    co_await Chew();
    co_await FiberHelper::DelaySmart(150, token());
    if (crumbs && !crumbs->isDestroyed()) crumbs->stop();
    SetNormalFace();
    co_await FiberHelper::DelaySmart(250, token());
    _pointsRigids.move(3, {0, -0.5f});
    _pointsRigids.move(7, {0, 0.5f});
    JellyFace::setActive(_face._eyeR, false);
    JellyFace::setActive(_face._eyeL, false);
    JellyFace::setActive(_face._eyesClosed, true);
    co_await FiberHelper::DelaySmart(500, token());
    SetNormalFace();
    co_await sound;
}

// ---- the own cloud -----------------------------------------------------------------------

void AnimalController::pushSoftBody(Vec2 force) {
    if (isDestroyed()) return;
    if (auto* jelly = gameObject().getComponent<JellySprite>()) jelly->addForce(force);
}

void AnimalController::scaleMass(float factor) {
    if (isDestroyed()) return;
    if (auto* jelly = gameObject().getComponent<JellySprite>()) {
        jelly->setMass(jelly->mass() * factor);
        jelly->reapplyMass();
    }
}

Task<> AnimalController::ShowAndHideCloud() {
    _cloudVisible = true;
    co_await ShowCloud();
    co_await FiberHelper::DelaySmart(10000, token());
    co_await HideCloud();
    _cloudVisible = false;
}

Task<> AnimalController::ShowCloud() {
    _ownCloud.appear();
    co_await FiberHelper::DelaySmart(1400, token());
    _ownCloud.endPuff();
    scaleMass(0.5f);
}

Task<> AnimalController::HideCloud() {
    scaleMass(2);
    _ownCloud.burst();
    co_await FiberHelper::DelaySmart(1400, token());
    _ownCloud.vanish();
}

void AnimalController::OnTriggerEnter2D(Collider2D& /*other*/) {}

void AnimalController::OnTriggerStay2D(Collider2D& other) {
    if (!startsWith(other.gameObject().name(), "cloud") || !BeingTouched) return;
    ++_cloudTouchedCounter;
    if (_cloudTouchedCounter >= kCloudSteps && !_cloudVisible) ShowAndHideCloud().Forget();
}

void AnimalController::OnTriggerExit2D(Collider2D& /*other*/) { _cloudTouchedCounter = 0; }

} // namespace wm
