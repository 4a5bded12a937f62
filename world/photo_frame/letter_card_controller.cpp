/*
 * Position holds the letter on show, and ShowLetter brings it into range for the current language
 * before setting the sprite. A tap runs Flip, which turns the face edge-on, moves Position and
 * swaps the sprite there, then turns the face back in. _flipping stays set across both waits, so
 * taps in between are dropped.
 */
#include "world/photo_frame/letter_card_controller.h"

#include "core/input/touch_inspector.h"
#include "core/settings/global_settings.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween.h"

namespace wm {

void LetterCardController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &LetterCardController::TouchInspector_OnTouch);
}

void LetterCardController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

void LetterCardController::Start() {
    if (auto* face = transform().find("face")) _face = &face->gameObject();
    if (auto* letter = transform().find("face/letter"))
        _letter = letter->gameObject().getComponent<SpriteRenderer>();
    ShowLetter();
}

void LetterCardController::ShowLetter() {
    auto letters = Letters.lock();
    auto renderer = _letter.lock();
    if (!letters || !renderer) return;
    int count = int(letters->ListFor(GlobalSettings::CurrentLanguage).size());
    // An empty alphabet must leave here, since the wrap below divides by count.
    if (count == 0) return;
    // Wraps both ways; the extra count is needed because % keeps a negative sign. With 26 letters,
    // 27 becomes 1, and 0 becomes (-1 + 26) % 26 + 1 = 26.
    Position = ((Position - 1) % count + count) % count + 1;
    renderer->sprite = letters->GetLetter(Position, GlobalSettings::CurrentLanguage);
}

void LetterCardController::TouchInspector_OnTouch(TouchInfo& touch) {
    if (_flipping || !touch.WasOnlyClicked(transform())) return;
    Flip().Forget();
}

Task<> LetterCardController::Flip() {
    _flipping = true;
    _soundManager.PlayOnce(FlipSound, destroyCancellationToken()).Forget();
    // The face may be destroyed while the turn is awaited, so it is held by a Ref and asked again
    // before the second half.
    Ref<GameObject> face = _face;
    if (face.alive()) {
        co_await Tween::turnY(face->transform(), 90, FlipSeconds / 2)
            .setEase(wm::Ease::InSine)
            .ToTask();
        Position += Step;
        ShowLetter();
        // The far half of the turn starts from the other edge, so the new letter reads right.
        if (face.alive()) {
            face->transform().setLocalTurnY(-90);
            co_await Tween::turnY(face->transform(), 0, FlipSeconds / 2)
                .setEase(wm::Ease::OutBack)
                .ToTask();
        }
    }
    _flipping = false;
}

WM_REGISTER_COMPONENT(LetterCardController, [](auto& t) {
    t.field("Letters", &LetterCardController::Letters);
    t.field("Position", &LetterCardController::Position);
    t.field("Step", &LetterCardController::Step);
    t.field("FlipSound", &LetterCardController::FlipSound);
    t.field("FlipSeconds", &LetterCardController::FlipSeconds);
})

} // namespace wm
