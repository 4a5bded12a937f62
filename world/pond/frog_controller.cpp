/*
 * Swipe moves put the frog into its leap pose and onto the Animals layer, while touch events go to
 * OnTouchFrogAsync, which starts a talk or a jump for a tap and ends the pose after a drag. Talk
 * and Jump both store their sound through remember, and soundPlaying reads that task to hold back
 * further taps. The longer reactions are coroutines, so what they use after a wait is checked
 * again.
 */
#include "world/pond/frog_controller.h"

#include "characters/jelly_touch_feel.h"
#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_settings.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm {

WM_REGISTER_COMPONENT(FrogController, [](auto& t) { describeAnimalFields(t); })

namespace {

constexpr int kPoseHoldMs = 1200; // the leap pose after a jump or a drag
constexpr float kJumpUp = 3;      // force of a jump, straight up

} // namespace

void FrogController::Start() {
    _animator = gameObject().getComponent<Animator>();
    AnimalController::Start();
}

void FrogController::OnEnable() {
    _swipeSubscription =
        TouchInspector::OnSwipeMoving.subscribe(this, &FrogController::TouchInspector_OnSwipeFrog);
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FrogController::TouchInspector_OnTouchFrog);
    if (auto* feel = gameObject().getComponent<JellyTouchFeel>()) feel->setEnabled(true);
}

void FrogController::OnDisable() {
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _swipeSubscription = _touchSubscription = 0;
    if (auto* feel = gameObject().getComponent<JellyTouchFeel>()) feel->setEnabled(false);
}

bool FrogController::begunOnFrog(const TouchInfo& touchInfo) const {
    // Goes by where the touch began, so a drag that has left the frog still belongs to it.
    return hitListHas(touchInfo.StartInstancesIds, transform());
}

// ---- touches -----------------------------------------------------------------------------

void FrogController::TouchInspector_OnSwipeFrog(TouchInfo& touchInfo) {
    if (!begunOnFrog(touchInfo)) return;
    hideShadow();
    ChangeLayerToCollideWithanimals();
    play("Jump");
}

void FrogController::TouchInspector_OnTouchFrog(TouchInfo& touchInfo) {
    if (touchInfo.Phase == TouchPhase::Ended && begunOnFrog(touchInfo)) _jelly.touchFinished();
    // The coroutine can outlive this handler, so it takes shared ownership of the touch instead of
    // a reference.
    OnTouchFrogAsync(touchInfo.shared_from_this()).Forget();
}

Task<> FrogController::OnTouchFrogAsync(std::shared_ptr<TouchInfo> touchInfo) {
    // Read before any wait, so the second test, which may come seconds later, still uses the phase
    // of this event.
    const bool ended = touchInfo->Phase == TouchPhase::Ended;
    if (ended && !touchInfo->IsSwipe && begunOnFrog(*touchInfo) && !soundPlaying()) {
        if (Random::range(0, 100) % 2 == 0)
            co_await Talk();
        else
            co_await Jump();
    }
    if (ended && touchInfo->IsSwipe && begunOnFrog(*touchInfo)) {
        co_await FiberHelper::DelaySmart(kPoseHoldMs, destroyCancellationToken());
        play("Empty");
    }
}

void FrogController::ChangeLayerToCollideWithanimals() {
    int animals = PhysicsSettings::instance().nameToLayer("Animals");
    // With no such layer the frog stays on its present one, and the jelly's bodies are left alone
    // too.
    if (animals < 0) {
        Log::warning("frog '{}': no physics layer named Animals; it keeps its layer",
                     gameObject().name());
        return;
    }
    gameObject().setLayer(animals);
    auto* jelly = gameObject().getComponent<JellySprite>();
    if (!jelly) return;
    // The jelly's bodies sit on objects of their own, so the centre and the ring points need the
    // layer as well as the root.
    if (auto* centre = jelly->centralBody()) centre->gameObject().setLayer(animals);
    for (auto* point : jelly->ringBodies())
        if (point) point->gameObject().setLayer(animals);
}

// ---- reactions ---------------------------------------------------------------------------

Task<> FrogController::Talk() {
    auto token = destroyCancellationToken();
    // The local pointer keeps this croak's task even if a later tap replaces _soundTask. Three
    // rounds of 400 + 600 ms give about 3 s of faces, and the final await covers a longer croak.
    auto croak = remember(TalkSound);
    for (int i = 0; i < 3; ++i) {
        SetCurious();
        co_await FiberHelper::DelaySmart(400, token);
        SetNormalFace();
        co_await FiberHelper::DelaySmart(600, token);
    }
    co_await *croak;
}

Task<> FrogController::Jump() {
    auto token = destroyCancellationToken();
    hideShadow();
    // Held by a Ref because the jelly may be gone after the short wait before the push.
    Ref<JellySprite> jelly = gameObject().getComponent<JellySprite>();
    SetSmile();
    auto hiccup = remember(HiccupSound);
    play("Jump");
    co_await FiberHelper::DelaySmart(10, token);
    // The sideways part is a whole number divided by 100: 25 gives 0.25, so it stays within half a
    // unit either way.
    if (auto body = jelly.lock(); body && !isDestroyed())
        body->addForce({float(Random::range(-50, 50)) / 100.0f, kJumpUp});
    // Searched by name at each jump; once the holder is destroyed, later jumps normally find
    // nothing to remove.
    if (auto* holder = GameObject::find("FrogCollider")) GameObject::destroy(holder);
    co_await FiberHelper::DelaySmart(kPoseHoldMs, token);
    play("Empty");
    SetNormalFace();
    co_await *hiccup;
}

std::shared_ptr<Task<>> FrogController::remember(const AudioClipRef& sound) {
    // One task serves two readers: soundPlaying polls it while the caller awaits it.
    _soundTask =
        std::make_shared<Task<>>(_jelly._soundManager.PlayOnce(sound, destroyCancellationToken()));
    return _soundTask;
}

void FrogController::hideShadow() {
    // Only a direct child counts as the frog's shadow.
    if (auto* shadow = transform().find("shadow"); shadow && shadow->parent() == &transform())
        shadow->gameObject().setActive(false);
}

void FrogController::play(const char* state) {
    // Often called after a wait, when the frog may already be destroyed.
    if (isDestroyed()) return;
    if (auto animator = _animator.lock()) animator->Play(state);
}

} // namespace wm
