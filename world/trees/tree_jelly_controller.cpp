/*
 * Routes a touch on the tree to its leaves and to one of two responses, the animal's sequence or
 * the tree's own sound. Subscriptions last while the component is enabled. The end of a touch
 * starts the delayed stop of the leaves, which a new touch can call off, and swipes are handled
 * apart from all this under their own flag.
 */
#include "world/trees/tree_jelly_controller.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(TreeJellyController, [](auto& t) {
    t.field("OnTouchSound", &TreeJellyController::OnTouchSound);
    t.field("FallingLeavesSound", &TreeJellyController::FallingLeavesSound);
    t.field("SwipeOnMove", &TreeJellyController::SwipeOnMove);
})

void TreeJellyController::Start() {
    _leaves.find(gameObject());
    // Stays empty for a tree without an animal, which is a normal case.
    _animalInTree = gameObject().getComponentInChildren<AnimalInTreeController>();
}

void TreeJellyController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &TreeJellyController::TouchInspector_OnTouch);
    _swipeSubscription =
        TouchInspector::OnSwipe.subscribe(this, &TreeJellyController::TouchInspector_OnSwipe);
}

void TreeJellyController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipe.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void TreeJellyController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    auto& ids = touchInfo.StartInstancesIds;
    if (!hitListHas(ids, transform())) return;
    // The list has this tree in it, so a size of 1 rules out everything else under the finger.
    if (touchInfo.Phase == TouchPhase::Began && ids.size() == 1) {
        _leaves.begin();
        // A missing or destroyed animal falls back to the tree's sound. A busy one does not: its
        // call returns early and this touch adds no sound.
        if (auto animal = _animalInTree.lock(); animal && !animal->isDestroyed())
            animal->PlayMainAnimation().Forget();
        else
            _soundManager.PlayOnce(OnTouchSound, destroyCancellationToken()).Forget();
    } else if (touchInfo.Phase == TouchPhase::Ended) {
        stopLeavesLater().Forget();
    }
}

Task<> TreeJellyController::stopLeavesLater() {
    co_await _leaves.endLater(destroyCancellationToken());
}

void TreeJellyController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
    // SwipeOnMove is on by default, so swipes are silent unless the scene turns it off.
    if (SwipeOnMove || _playingSoundLeavesFalling) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    playFallingLeaves().Forget();
}

Task<> TreeJellyController::playFallingLeaves() {
    _playingSoundLeavesFalling = true;
    co_await _soundManager.PlayOnce(FallingLeavesSound, destroyCancellationToken());
    _playingSoundLeavesFalling = false;
}

} // namespace wm
