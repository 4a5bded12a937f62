/*
 * Drives two separate things: touch and swipe effects, and the return of fallen fruits. Input
 * events arrive through subscriptions held while the component is enabled, and start the leaves or
 * a sound. Update() polls the fruits collected at start and launches the return sequence once none
 * is left hanging. Flags keep the swipe sound and the return from running twice at once.
 */
#include "world/trees/tree_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(TreeController, [](auto& t) {
    t.field("OnTouchSound", &TreeController::OnTouchSound);
    t.field("FallingLeavesSound", &TreeController::FallingLeavesSound);
})

void TreeController::Start() {
    _leaves.find(gameObject());
    for (auto* fruit : gameObject().getComponentsInChildren<FallingFruitController>(true))
        _fallingFruits.emplace_back(fruit);
}

void TreeController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &TreeController::TouchInspector_OnTouch);
    _swipeSubscription =
        TouchInspector::OnSwipe.subscribe(this, &TreeController::TouchInspector_OnSwipe);
}

void TreeController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipe.unsubscribe(_swipeSubscription);
    // Both ids are cleared so that none outlives its subscription; OnEnable fetches new ones.
    _touchSubscription = _swipeSubscription = 0;
}

void TreeController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    auto& ids = touchInfo.StartInstancesIds;
    if (!hitListHas(ids, transform())) return;
    // One hit that includes this tree means the tree alone was touched. The end of a touch has no
    // such limit: a list with other objects in it also leads to the delayed stop.
    if (touchInfo.Phase == TouchPhase::Began && ids.size() == 1) {
        _leaves.begin();
        _soundManager.PlayOnce(OnTouchSound, destroyCancellationToken()).Forget();
    } else if (touchInfo.Phase == TouchPhase::Ended) {
        stopLeavesLater().Forget();
    }
}

Task<> TreeController::stopLeavesLater() {
    co_await _leaves.endLater(destroyCancellationToken());
}

void TreeController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
    // Swipes are ignored while the sound of an earlier one is still playing.
    if (!hitListHas(touchInfo.StartInstancesIds, transform()) || _playingSoundLeavesFalling) return;
    playFallingLeaves().Forget();
}

Task<> TreeController::playFallingLeaves() {
    _playingSoundLeavesFalling = true;
    co_await _soundManager.PlayOnce(FallingLeavesSound, destroyCancellationToken());
    _playingSoundLeavesFalling = false;
}

void TreeController::Update() {
    // The flag keeps later frames from starting a second return during the 5 s wait.
    if (!_revertingFallenFruits && allFallen()) revertFallenFruits().Forget();
}

// Destroyed fruits are passed over, so they don't hold back the rest; with no fruits left the
// answer is true.
bool TreeController::allFallen() const {
    for (auto& fruit : _fallingFruits)
        if (auto f = fruit.lock(); f && !f->isDestroyed() && !f->Fallen()) return false;
    return true;
}

Task<> TreeController::revertFallenFruits() {
    _revertingFallenFruits = true;
    co_await FiberHelper::DelaySmart(5000, destroyCancellationToken());
    // The tree may have been destroyed during the wait.
    if (isDestroyed()) co_return;
    for (auto& fruit : _fallingFruits)
        if (auto f = fruit.lock(); f && !f->isDestroyed()) f->ChangeSpriteToNext();
    _revertingFallenFruits = false;
}

} // namespace wm
