/*
 * Turns touches on the button into a slide and the slide into a change of the lock. A touch that
 * begins on the button sets _startedSwipe, the swipe events drag the button and record when it
 * entered the slot, and Update completes the slide once it has been held there long enough.
 * Completing it unlocks at once or opens the panel that confirms locking; SetLock is where the
 * platform, the sprites and GlobalSettings::IsLockActive are changed together. While
 * _animationIsOn is set the refusal animation owns the button's position, so the touch handlers
 * and the hold check do nothing.
 */
#include "shell/child_lock/lock_button_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/touch_inspector.h"
#include "core/settings/global_settings.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/pinning/screen_pinning.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/ui_text.h"
#include "services/ads/ad_type_selector.h"
#include "shell/child_lock/lock_task_mode.h"
#include "shell/child_lock/viewport_anchor.h"

#include <algorithm>

namespace wm {

namespace {
constexpr const char* kGroupName = "LockButton";
constexpr int kShowLockStepMs = 1000;

Vec3 toScreen(Vec3 world) {
    auto* cam = Camera::main();
    return cam ? Vec3(cam->worldToScreenPoint(world.xy()), world.z) : world;
}
Vec3 toWorld(Vec3 screen, float z) {
    auto* cam = Camera::main();
    return cam ? Vec3(cam->screenToWorldPoint(screen.xy()), z) : Vec3(screen.xy(), z);
}

// Depth first, and the first exact match wins; the root itself is not tested. The exact comparison
// is what keeps a search for Panel from returning PanelUnlock.
GameObject* findBelow(GameObject& root, const std::string& name) {
    for (auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (auto* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

void setActive(const Ref<GameObject>& object, bool active) {
    if (auto o = object.lock()) o->setActive(active);
}
} // namespace

// ---- lifecycle

void LockButtonController::Start() {
    Events::EventAggregator::Instance().SubscribeEvent(this);
    findSceneParts();
    // The corner the group sits in depends on the camera, which may have just been fitted.
    if (auto* anchor = gameObject().getComponentInParent<ViewportAnchor>()) anchor->Apply();
    if (auto panel = _panel.lock(); panel && panel->activeSelf()) panel->setActive(false);
    // Both ends of the track are stored in pixels and converted on each use, so they stay at the
    // same place on the screen if the camera moves or changes its size.
    _startPointScreePoint = toScreen(transform().position());
    if (auto target = _spriteRendererTarget.lock())
        _endPointScreePoint = toScreen(target->transform().position());
    _cancelationTokenSource = CancellationSource();
    applySprites(GlobalSettings::IsLockActive); // a scene entered while the lock is on
    if (ScreenPinning::takePinAtStartRequest()) SetLock(true);
}

void LockButtonController::findSceneParts() {
    _parentAnimator = gameObject().getComponentInParent<Animator>();
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    if (GameObject* parent = gameObject().parent()) {
        if (auto* shadow = parent->transform().find("ButtonShadow"))
            _spriteRendererShadow = shadow->gameObject().getComponent<SpriteRenderer>();
        if (auto* target = parent->transform().find("TargetContainer/Target"))
            _spriteRendererTarget = target->gameObject().getComponent<SpriteRenderer>();
    }
    // Climbs from the button itself towards the root; group ends null if no ancestor bears the
    // name, and both panels then stay unset, which setActive tolerates.
    GameObject* group = &gameObject();
    while (group && group->name() != kGroupName)
        group = group->parent();
    if (!group) {
        Log::warning("{}: the lock button is not under '{}'; no panels", gameObject().path(),
                     kGroupName);
        return;
    }
    _panel = findBelow(*group, "Panel");
    _panelUnlock = findBelow(*group, "PanelUnlock");
}

void LockButtonController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &LockButtonController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &LockButtonController::TouchInspector_OnSwipeMoving);
}

void LockButtonController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
}

void LockButtonController::OnDestroy() {
    _cancelationTokenSource.cancel();
}

void LockButtonController::Update() {
    if (Runtime::current().input().keyDown(Key::Escape) && GlobalSettings::IsLockActive)
        ShowLockInformation();
    checkHoldInSlot();
}

// ---- the slide

bool LockButtonController::startedOnButton(const TouchInfo& touchInfo) const {
    // What counts is where the touch began: a finger that has left the button still drags it,
    // while one that merely passes over it does not.
    const auto& hits = touchInfo.StartInstancesIds;
    return std::find(hits.begin(), hits.end(), transform().instanceId()) != hits.end();
}

void LockButtonController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!startedOnButton(touchInfo) || _animationIsOn) return;
    if (touchInfo.Phase == TouchPhase::Ended || touchInfo.Phase == TouchPhase::Canceled) {
        letGo();
    } else {
        play("Main");
        _startedSwipe = true;
        _inSlotSince = -1;
    }
}

void LockButtonController::letGo() {
    _startedSwipe = false;
    _inSlotSince = -1;
    play("Empty");
    backToRest();
}

void LockButtonController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!_startedSwipe || _animationIsOn || !startedOnButton(touchInfo)) return;
    Vec3 rest = toWorld(_startPointScreePoint, _startPointScreePoint.z);
    float targetX = toWorld(_endPointScreePoint, 0).x;
    Vec2 finger = toWorld(touchInfo.EndPosition, 0).xy();
    auto renderer = _spriteRenderer.lock();
    float height =
        renderer ? renderer->sprite.worldSize().y * std::abs(transform().lossyScale().y) : 0.0f;
    // For a button 1.2 units high and a limit of 1, a finger more than 1.2 units above or below
    // the track lets go. That clears _startedSwipe, so later moves are ignored until a touch
    // starts the slide again.
    if (std::abs(finger.y - rest.y) > MaxOffTrackHeights * height) return letGo();
    transform().setPosition({finger.x, rest.y, rest.z});
    // The button stops half its width short of the target's x: with the target at 8 and a button 2
    // wide, it follows the finger up to 7 and stays at 7 beyond that.
    float stop = targetX - halfButtonWidth();
    if (finger.x <= stop) {
        // Sliding back out of the slot forfeits the time held so far.
        _inSlotSince = -1;
        return;
    }
    transform().setPosition({stop, rest.y, rest.z});
    // Set on entry only; later moves inside the slot must not restart the hold.
    if (_inSlotSince < 0) _inSlotSince = Runtime::current().clock().time();
}

// The finger may hold the button in the slot without moving, so the hold is timed here.
void LockButtonController::checkHoldInSlot() {
    if (!_startedSwipe || _animationIsOn || _inSlotSince < 0) return;
    if (Runtime::current().clock().time() - _inSlotSince < HoldInSlotSeconds) return;
    _inSlotSince = -1;
    slideReachedTarget();
}

void LockButtonController::slideReachedTarget() {
    if (GlobalSettings::IsLockActive) {
        SetLock(false);
        ShowPanelUnlockAndHideAsync(kUnlockPanelMs).Forget();
    } else {
        setActive(_panel, true); // the adult confirms there
    }
    play("Empty");
    backToRest();
    // The finger is still down here; ending the slide keeps its next moves from pulling the button
    // out of its rest place.
    _startedSwipe = false;
}

void LockButtonController::backToRest() {
    transform().setPosition(toWorld(_startPointScreePoint, _startPointScreePoint.z));
}

float LockButtonController::halfButtonWidth() const {
    auto r = _spriteRenderer.lock();
    return r ? 0.5f * r->sprite.worldSize().x * std::abs(transform().lossyScale().x) : 0.0f;
}

void LockButtonController::play(const char* state) const {
    if (auto animator = _parentAnimator.lock()) animator->Play(state);
}

// ---- locking

bool LockButtonController::SetLock(bool value) {
    // The platform goes first: sprites and setting change only after it agrees, so a refusal
    // leaves both as they were and its message goes to DebugText where one is set.
    bool ok = value ? LockTaskMode::Lock() : LockTaskMode::Unlock();
    if (!ok) {
        if (auto text = DebugText.lock()) text->text = LockTaskMode::ErrorMsg;
        return false;
    }
    applySprites(value);
    GlobalSettings::IsLockActive = value;
    Log::info("child lock {}", value ? "on" : "off");
    return true;
}

void LockButtonController::applySprites(bool locked) {
    const Sprite& button = locked ? lockedSprite : unlockedSprite;
    if (auto r = _spriteRenderer.lock(); r && button) r->sprite = button;
    if (auto r = _spriteRendererShadow.lock(); r && button) r->sprite = button;
    const Sprite& slot = locked ? lockedSpriteTarget : unlockedSpriteTarget;
    if (auto r = _spriteRendererTarget.lock(); r && slot) r->sprite = slot;
}

void LockButtonController::SetLockAndClosePanel() {
    SetLock(true);
    ClosePanel();
}

void LockButtonController::ClosePanel() {
    setActive(_panel, false);
}

void LockButtonController::CloseUnlockPanel() {
    setActive(_panelUnlock, false);
    // Ends the pending wait of ShowPanelUnlockAndHideAsync, which then leaves the panel alone.
    _cancelationTokenSource.cancel();
}

Task<> LockButtonController::ShowPanelUnlockAndHideAsync(int delayInMs) {
    // An earlier panel's wait ends with it, so it cannot hide this one early.
    _cancelationTokenSource.cancel();
    _cancelationTokenSource = CancellationSource();
    // Kept as a local because a later call replaces the member; this run must go on watching its
    // own source.
    auto token = _cancelationTokenSource.token();
    setActive(_panelUnlock, true);
    // Bound to the component's life and not to this panel's token, so closing the panel within the
    // first second does not hold back the ad.
    co_await FiberHelper::DelaySmart(kShowLockStepMs, destroyCancellationToken());
    if (GlobalSettings::InterstitalShowAdOnUnlock)
        Events::EventAggregator::Instance().PublishEvent(
            Events::ShowInterstitialAd(AdTypeSelector::SelectAdType()));
    // Comes on top of the first second: with kUnlockPanelMs the panel closes after about 61
    // seconds.
    co_await FiberHelper::DelaySmart(delayInMs, token);
    if (token.isCancellationRequested()) co_return;
    setActive(_panelUnlock, false);
}

// ---- refusing to leave

void LockButtonController::OnEventHandler(const Events::ShowLockInformation&) {
    ShowLockInformation();
}

void LockButtonController::ShowLockInformation() {
    // One run at a time: a second would move the button against the first and clear _animationIsOn
    // while it is still moving.
    if (_animationIsOn || isDestroyed()) return;
    showLockInformationAsync().Forget();
}

Task<> LockButtonController::showLockInformationAsync() {
    play("Shake");
    _soundManager.PlayOnce(DisabledSound, destroyCancellationToken(), 1).Forget();
    _animationIsOn = true;
    Vec3 middle(0.5f * float(Application::screenWidth()),
                0.25f * float(Application::screenHeight()), 0);
    auto token = destroyCancellationToken();
    // Started without awaiting it; the wait below paces the sequence. The move's 1 second and
    // kShowLockStepMs must agree, or the two moves could overlap.
    MoveOverSeconds(Ref<GameObject>(&gameObject()), middle, 1).Forget();
    co_await FiberHelper::DelaySmart(kShowLockStepMs, token);
    MoveBackOverSeconds(Ref<GameObject>(&gameObject()), 1).Forget();
    co_await FiberHelper::DelaySmart(kShowLockStepMs, token);
    _animationIsOn = false;
    play("Empty");
}

Task<> LockButtonController::MoveOverSeconds(Ref<GameObject> objectToMove, Vec3 endScreen,
                                             float seconds) {
    auto object = objectToMove.lock();
    if (!object) co_return;
    Vec3 start = object->transform().position();
    auto token = destroyCancellationToken();
    float elapsed = 0;
    while (elapsed < seconds && !token.isCancellationRequested()) {
        // Worked out anew each frame, so the object still heads for the same pixels when the
        // camera changes during the move.
        Vec3 end = toWorld(endScreen, start.z);
        float t = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
        object->transform().setPosition(start + (end - start) * t);
        elapsed += float(Runtime::current().clock().deltaTime());
        co_await Scheduler::current().nextFrame(token);
    }
    // The loop does not reach t = 1: with frames of 0.4 s and a 1 s move it sets 0, 0.4 and 0.8,
    // then ends at 1.2, and this line closes the gap.
    object->transform().setPosition(toWorld(endScreen, start.z));
}

Task<> LockButtonController::MoveBackOverSeconds(Ref<GameObject> objectToMove, float seconds) {
    co_await MoveOverSeconds(std::move(objectToMove), _startPointScreePoint, seconds);
}

WM_REGISTER_COMPONENT(LockButtonController, [](auto& t) {
    t.field("lockedSprite", &LockButtonController::lockedSprite);
    t.field("unlockedSprite", &LockButtonController::unlockedSprite);
    t.field("lockedSpriteTarget", &LockButtonController::lockedSpriteTarget);
    t.field("unlockedSpriteTarget", &LockButtonController::unlockedSpriteTarget);
    t.field("DisabledSound", &LockButtonController::DisabledSound);
    t.field("DebugText", &LockButtonController::DebugText);
    t.field("MaxOffTrackHeights", &LockButtonController::MaxOffTrackHeights);
    t.field("HoldInSlotSeconds", &LockButtonController::HoldInSlotSeconds);
    t.method("SetLockAndClosePanel", &LockButtonController::SetLockAndClosePanel);
    t.method("ClosePanel", &LockButtonController::ClosePanel);
    t.method("CloseUnlockPanel", &LockButtonController::CloseUnlockPanel);
    t.method("ShowLockInformation", &LockButtonController::ShowLockInformation);
})

} // namespace wm
