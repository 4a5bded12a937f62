/*
 * Each update copies the frame's Maximized flag onto this object's colliders, and the touch
 * handler checks the same flag again before it turns a page.
 */
#include "world/photo_frame/album_turner_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween.h"

namespace wm {

void AlbumTurnerController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &AlbumTurnerController::TouchInspector_OnTouch);
}

void AlbumTurnerController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

void AlbumTurnerController::Update() {
    auto frame = Frame.lock();
    setTouchable(frame && frame->Maximized);
}

void AlbumTurnerController::setTouchable(bool touchable) {
    // Colliders are touched only on a change. _touchable starts out true, so the first update with
    // a small or missing frame switches them off.
    if (touchable == _touchable) return;
    _touchable = touchable;
    for (auto* c : gameObject().getComponents<Collider2D>())
        c->setEnabled(touchable);
}

void AlbumTurnerController::TouchInspector_OnTouch(TouchInfo& touch) {
    auto frame = Frame.lock();
    if (!frame || !frame->Maximized || !touch.WasOnlyClicked(transform())) return;
    if (Forward)
        frame->ShowSpriteFromAlbumNext();
    else
        frame->ShowSpriteFromAlbumPrev();
    _soundManager.PlayOnce(Sound, destroyCancellationToken()).Forget();
    // The hop rises 0.12 from the current position and comes back in the second yoyo loop. A hop
    // still running has to end first, or a quick second tap would take a raised position as its
    // base.
    Tween::killAll(gameObject(), true);
    Tween::moveLocal(transform(), transform().localPosition() + Vec3{0, 0.12f, 0}, 0.12f)
        .setLoops(2, LoopType::Yoyo);
}

WM_REGISTER_COMPONENT(AlbumTurnerController, [](auto& t) {
    t.field("Frame", &AlbumTurnerController::Frame);
    t.field("Forward", &AlbumTurnerController::Forward);
    t.field("Sound", &AlbumTurnerController::Sound);
})

} // namespace wm
