/*
 * Answers a tap on a picture with its sound and a short wiggle, unless its direct parent is a pair
 * container. The parent is looked up at each tap, so a picture taken out of its container starts
 * to answer again.
 */
#include "world/pairs/pair_picture_controller.h"

#include "core/input/taggable.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween.h"

namespace wm {

void PairPictureController::OnEnable() {
    _soundManager.MinimumTimeDurationToReplayInMsec = 400;
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &PairPictureController::TouchInspector_OnTouch);
}

void PairPictureController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

bool PairPictureController::insideContainer() const {
    auto* parent = transform().parent();
    if (!parent) return false;
    auto* tags = parent->gameObject().getComponent<Taggable>();
    return tags && tags->HasTag("pairContainer");
}

void PairPictureController::TouchInspector_OnTouch(TouchInfo& touch) {
    if (insideContainer() || !touch.WasOnlyClicked(transform())) return;
    _soundManager.PlayOnce(Sound, destroyCancellationToken()).Forget();
    // Rotation only: the game moves and scales the picture at the same time.
    if (_wiggle.isActive()) return;
    transform().setLocalRotation(0);
    // Four yoyo legs of 0.12 s take 0.48 s. The even number brings the picture back to 0: with 8
    // degrees it goes 0, 8, 0, 8, 0.
    _wiggle = Tween::rotateLocal(transform(), WiggleDegrees, 0.12f).setLoops(4, LoopType::Yoyo);
}

WM_REGISTER_COMPONENT(PairPictureController, [](auto& t) {
    t.field("Sound", &PairPictureController::Sound);
    t.field("WiggleDegrees", &PairPictureController::WiggleDegrees);
})

} // namespace wm
