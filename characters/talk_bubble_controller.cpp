/*
 * Pops a speech bubble in and out through its animator and says its line when tapped. Show and
 * Hide each take a number from _popNumber, wait half a second for the pop, and finish only if no
 * later pop has taken a newer number. ActiveInstance links the bubbles: Show hides the one
 * recorded there and records itself only when both pops are over. Touches are handled only between
 * OnEnable and OnDisable.
 */
#include "characters/talk_bubble_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/touch_inspector.h"
#include "core/input/touch_inspector_helper.h"
#include "platform/animation/animator.h"
#include "platform/core/process_state.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

namespace {
constexpr int kPopMs = 500;
constexpr const char* kHighPriorityShapes = "highPriorityTouchShapes";

bool holds(const std::vector<InstanceId>& ids, InstanceId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

void TalkBubbleController::Awake() {
    _animator = gameObject().getComponent<Animator>();
    // Hidden until a character talks.
    gameObject().setActive(false);
}

void TalkBubbleController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &TalkBubbleController::TouchInspector_OnTouch);
}

void TalkBubbleController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

void TalkBubbleController::OnDestroy() {
    // Only the recorded bubble clears the record, so destroying another one leaves the shown
    // bubble known.
    if (ActiveInstance == this) ActiveInstance = nullptr;
}

void TalkBubbleController::playState(const std::string& state) {
    if (auto a = _animator.lock(); a && !a->isPlaying(state)) a->Play(state);
}

void TalkBubbleController::rebind() {
    if (auto a = _animator.lock()) a->Rebind();
}

bool TalkBubbleController::animatorShown() const {
    auto a = _animator.lock();
    return a && a->isActiveAndEnabled();
}

Task<> TalkBubbleController::Show() {
    if (ActiveInstance == this) co_return;
    // Say this Show takes 1 and a Hide 200 ms later takes 2: when Show wakes at 500 ms, 1 is no
    // longer the latest and it leaves the bubble to Hide.
    const int pop = ++_popNumber;
    auto previous = ActiveInstance.lock();
    Task<> hidePrevious = previous ? previous->Hide() : Task<>::completed();
    gameObject().setActive(true);
    playState("In");
    co_await FiberHelper::DelaySmart(kPopMs, destroyCancellationToken());
    // A hide that came meanwhile has the last word.
    if (pop != _popNumber) co_return;
    rebind();
    co_await hidePrevious;
    // Checked again, because a Hide may have come while the earlier bubble was still popping out.
    if (pop == _popNumber) ActiveInstance = this;
}

Task<> TalkBubbleController::Hide() {
    // Cleared before the wait, so that a Show during the pop out is not mistaken for a repeat and
    // skipped.
    ActiveInstance = nullptr;
    if (!animatorShown()) co_return;
    const int pop = ++_popNumber;
    playState("Out");
    co_await FiberHelper::DelaySmart(kPopMs, destroyCancellationToken());
    // Shown again while popping out: it stays, and the show marks it active.
    if (pop != _popNumber) co_return;
    rebind();
    gameObject().setActive(false);
}

void TalkBubbleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // A tap while the line is still being said does not start it again.
    if (!gameObject().activeInHierarchy() || _isRunning) return;
    if (touchInfo.Phase != TouchPhase::Ended || touchInfo.IsSwipe) return;
    const auto& hits = touchInfo.EndInstancesIds;
    if (!holds(hits, transform().instanceId())) return;
    // When the touch also ended on a high priority shape, the bubble stays silent.
    if (!TouchInspectorHelper::WithNimbusTag(hits, kHighPriorityShapes).empty()) return;
    SayAsync().Forget();
}

Task<> TalkBubbleController::SayAsync() {
    _isRunning = true;
    playState("Saying");
    co_await _talkSoundManager.PlayOnce(Talks.Get(), destroyCancellationToken(), 1);
    rebind();
    _isRunning = false;
}

WM_REGISTER_COMPONENT(TalkBubbleController,
                      [](auto& t) { t.field("Talks", &TalkBubbleController::Talks); })

WM_PROCESS_STATE_RESET(TalkBubbleController, [] { TalkBubbleController::ActiveInstance = {}; })

} // namespace wm
