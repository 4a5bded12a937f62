#include "characters/big_vegetable_controller.h"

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

#include <algorithm>
#include <cctype>
#include <cmath>

namespace wm {

namespace {

constexpr int kCloudSteps = 50;       // physics steps lying against a cloud
constexpr float kCloudMassFactor = 30;
constexpr double kIdleSeconds = 30;
constexpr float kFastSwipeVolume = 0.1f;
constexpr float kTalkVolume = 0.6f;
constexpr float kGiggleVolume = 0.2f;
constexpr float kStillSpeed = 1;      // units per second: slower counts as lying still

double wallClockNow() {
    auto* scheduler = Scheduler::tryCurrent();
    return scheduler ? scheduler->realtime() : 0.0;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

BigVegetableController::BigVegetableController(std::string prefix)
    : _lastTouchDate(wallClockNow()), _prefix(std::move(prefix)) {}

bool BigVegetableController::_soundAnimationRunning() const {
    return _tickleRunning || _hiccupRunning || _sneezeRunning || _snoringRunning;
}

double BigVegetableController::_lastTouchSecondsAgo() const {
    return wallClockNow() - _lastTouchDate;
}

// ---- lifecycle ---------------------------------------------------------------------------

void BigVegetableController::Start() {
    Initialize();
    auto* bubble = transform().find("talkBubble");
    _talkBubbleCtrl = bubble && bubble->parent() == &transform()
                          ? bubble->gameObject().getComponent<TalkBubbleController>()
                          : nullptr;
    _swipeEntityController = gameObject().getComponent<SwipeEntityController>();
    _pointsRigids.bind(_swipeEntityController.get());
    subscribeFastSwipe();
    if (!_swipeEntityController || !_talkBubbleCtrl || !transform().find("soundsArea") ||
        !transform().find("talkArea"))
        Log::warning("vegetable '{}' lacks its swipe component, talk bubble, soundsArea or "
                     "talkArea; it will not answer taps",
                     gameObject().name());
}

void BigVegetableController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &BigVegetableController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &BigVegetableController::TouchInspector_OnSwipe);
    // Found at start; after a disable the whoosh comes back with the touches.
    if (_fastSwipeSubscription == 0) subscribeFastSwipe();
}

void BigVegetableController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    unsubscribeFastSwipe();
}

void BigVegetableController::subscribeFastSwipe() {
    if (auto swipe = _swipeEntityController.lock())
        _fastSwipeSubscription = swipe->OnFastSwipe.subscribe(
            this, &BigVegetableController::_swipeEntityController_OnFastSwipe);
}

void BigVegetableController::unsubscribeFastSwipe() {
    if (auto swipe = _swipeEntityController.lock())
        swipe->OnFastSwipe.unsubscribe(_fastSwipeSubscription);
    _fastSwipeSubscription = 0;
}

void BigVegetableController::Update() {
    double idle = _lastTouchSecondsAgo();
    // Unlike the animals, the idle face does not wait for a running reaction.
    if (idle > kIdleSeconds && std::fmod(idle, kIdleSeconds) < 1.0) IdleFaceAsync().Forget();
}

void BigVegetableController::Initialize() {
    _face.find(gameObject().name());
    _ownCloud._cloud = NimbusHelper::FindInActiveObjectByName("cloud", gameObject().name());
}

// ---- faces -------------------------------------------------------------------------------

void BigVegetableController::SetSmile() {
    if (!isDestroyed()) _face.smile();
}

void BigVegetableController::SetCurious() {
    if (!isDestroyed()) _face.curious();
}

void BigVegetableController::SetNormalFace() {
    if (!isDestroyed()) _face.normal();
}

void BigVegetableController::SetCrazyFace() {
    if (!isDestroyed()) _face.crazy();
}

void BigVegetableController::SetLaughingFace() {
    if (!isDestroyed()) _face.laughing();
}

void BigVegetableController::SetNotMeFace() {
    if (!isDestroyed()) _face.notMe();
}

Task<> BigVegetableController::IdleFaceAsync() {
    SetNotMeFace();
    co_await FiberHelper::DelaySmart(2000, token());
    SetNormalFace();
}

// ---- touches -----------------------------------------------------------------------------

void BigVegetableController::TouchInspector_OnTouch(TouchInfo& obj) {
    auto areas = TouchAreas::of(transform(), _pointsRigids, obj);
    if (!areas || obj.Phase != TouchPhase::Ended) return;
    _lastTouchDate = wallClockNow();
    _fastSwipeSoundIsOn = false;
    _wasSwiped = false;
    if (obj.IsSwipe) {
        SwipeFaceAsync(TouchAreas::isWildScribble(obj)).Forget();
        return;
    }
    TapAsync(*areas).Forget();
}

Task<> BigVegetableController::SwipeFaceAsync(bool crazy) {
    if (crazy)
        SetCrazyFace();
    else
        SetNotMeFace();
    co_await FiberHelper::DelaySmart(4000, token());
    SetNormalFace();
}

Task<> BigVegetableController::TapAsync(TouchAreas areas) {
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

Task<> BigVegetableController::RandomSoundReaction() {
    int number = Random::range(0, 100);
    if (number < 20) return Tickle();
    if (number < 60) return Hiccup();
    if (number < 80) return Sneeze();
    return Snore();
}

void BigVegetableController::TouchInspector_OnSwipe(TouchInfo& obj) {
    if (!_pointsRigids.bound() || !_pointsRigids.anyIn(obj.StartInstancesIds)) return;
    HideBubbleAndSmile().Forget();
}

Task<> BigVegetableController::HideBubbleAndSmile() {
    if (auto bubble = _talkBubbleCtrl.lock(); bubble && bubble->isActiveAndEnabled())
        co_await bubble->Hide();
    if (!_wasSwiped) SetSmile();
    _wasSwiped = true;
}

void BigVegetableController::_swipeEntityController_OnFastSwipe(float /*obj*/) {
    if (_fastSwipeSoundIsOn) return;
    _fastSwipeSoundIsOn = true;
    _soundManager.PlayOnce(FastSwipeSound, token(), kFastSwipeVolume).Forget();
}

// ---- reactions ---------------------------------------------------------------------------

Task<> BigVegetableController::Tickle() {
    if (isDestroyed() || _soundAnimationRunning()) co_return;
    _tickleRunning = true;
    SetSmile();
    Task<> shiver = Chill(3, 200);
    co_await _soundManager.PlayOnce(TickleSound, token());
    co_await shiver;
    SetNormalFace();
    _tickleRunning = false;
}

Task<> BigVegetableController::Chill(int times, int frequencyInMs) {
    for (int i = 0; i < times; ++i) {
        _pointsRigids.pullRingToCentre(0.5f);
        // A plain delay: the shiver ends on its own time even on a dying vegetable.
        co_await Scheduler::current().delay(frequencyInMs / 1000.0);
    }
}

Task<> BigVegetableController::Hiccup() {
    if (isDestroyed() || _soundAnimationRunning()) co_return;
    _hiccupRunning = true;
    SetCurious();
    _pointsRigids.move(0, {0, 1});
    Task<> sound = _soundManager.PlayOnce(HiccupSound, token());
    co_await FiberHelper::DelaySmart(350, token());
    SetNormalFace();
    co_await sound;
    _hiccupRunning = false;
}

Task<> BigVegetableController::Sneeze() {
    if (isDestroyed() || _soundAnimationRunning()) co_return;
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

void BigVegetableController::breatheIn(float squash) {
    if (ScaleMouthCurious) _face.stretchCuriousMouth(squash);
}

Task<> BigVegetableController::BreatheOut() {
    breatheIn(1);
    for (int i = 0; i < 3; ++i) {
        _face.raiseCuriousMouth(0.05f);
        co_await FiberHelper::DelaySmart(100, token());
        _face.raiseCuriousMouth(-0.05f);
        co_await FiberHelper::DelaySmart(100, token());
    }
}

Task<> BigVegetableController::Snore() {
    if (isDestroyed() || _soundAnimationRunning()) co_return;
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

Task<> BigVegetableController::Talk() {
    if (isDestroyed() || _talkRunning) co_return;
    _talkRunning = true;
    SetCurious();
    co_await _soundManager.PlayOnce(TalkSound, token(), kTalkVolume);
    SetNormalFace();
    _talkRunning = false;
}

Task<> BigVegetableController::SetYikes() {
    if (isDestroyed() || _soundAnimationRunning()) co_return;
    SetSmile();
    _pointsRigids.move(3, {0, 1});
    co_await _soundManager.PlayOnce(GiggleSound, token(), kGiggleVolume);
    SetNormalFace();
}

// ---- contacts: the worm and the own cloud ------------------------------------------------

bool BigVegetableController::lyingStill() const {
    auto swipe = _swipeEntityController.lock();
    return swipe && swipe->Velocity < kStillSpeed && !swipe->IsSwipe;
}

void BigVegetableController::OnTriggerEnter2D(Collider2D& other) {
    if (!startsWith(lowerCase(other.gameObject().name()), "worm") || !lyingStill()) return;
    SetYikes().Forget();
}

void BigVegetableController::scaleMass(float factor) {
    if (isDestroyed()) return;
    if (auto* jelly = gameObject().getComponent<JellySprite>()) {
        jelly->setMass(jelly->mass() * factor);
        jelly->reapplyMass();
    }
}

Task<> BigVegetableController::ShowCloud() {
    _ownCloud.appear();
    co_await FiberHelper::DelaySmart(1400, token());
    _ownCloud.endPuff();
    scaleMass(1 / kCloudMassFactor);
}

Task<> BigVegetableController::HideCloud() {
    scaleMass(kCloudMassFactor);
    _ownCloud.burst();
    co_await FiberHelper::DelaySmart(1400, token());
    _ownCloud.vanish();
}

Task<> BigVegetableController::RideCloud() {
    _cowCloudVisible = true;
    co_await ShowCloud();
    co_await FiberHelper::DelaySmart(10000, token());
    co_await HideCloud();
    _cowCloudVisible = false;
}

void BigVegetableController::OnTriggerStay2D(Collider2D& other) {
    if (!startsWith(other.gameObject().name(), "cloud")) return;
    ++_cloudTouchedCounter;
    if (_cloudTouchedCounter >= kCloudSteps && !_cowCloudVisible) RideCloud().Forget();
}

void BigVegetableController::OnTriggerExit2D(Collider2D& /*other*/) { _cloudTouchedCounter = 0; }

} // namespace wm
