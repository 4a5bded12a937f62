/*
 * Steps through the palette on each click and spreads the current colour to the bucket's own
 * sprite, the thrown brush and the ColorChanged listeners. _colorIndex is the shared state that
 * CurrentColor reads. _brushInstantiated stays empty until the first throw and afterwards tells
 * the touch handler to change the colour only.
 */
#include "world/painting/paint_bucket_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "world/painting/paint_brush_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(PaintBucketController, [](auto& t) {
    t.field("Colors", &PaintBucketController::Colors);
    t.field("Brush", &PaintBucketController::Brush);
})

void PaintBucketController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &PaintBucketController::TouchInspector_OnTouch);
}

void PaintBucketController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void PaintBucketController::Start() {
    if (auto* colors = transform().find("paint_bucket_colors"))
        _bucketColorsSpriteRenderer = colors->gameObject().getComponent<SpriteRenderer>();
    if (auto* small = transform().find("paint_brush_small"))
        _smallBrush = Ref<GameObject>(&small->gameObject());
    tintBucket();
}

Color PaintBucketController::CurrentColor() const {
    if (Colors.empty()) return Color::white();
    // The modulo keeps the index inside the palette even if Colors has become shorter since the
    // last step.
    return Colors[std::size_t(_colorIndex) % Colors.size()];
}

void PaintBucketController::tintBucket() {
    if (auto renderer = _bucketColorsSpriteRenderer.lock()) renderer->color = CurrentColor();
}

void PaintBucketController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) return;
    // The colour must move on before the throw, because ThrowBrush reads CurrentColor.
    ChangeColor();
    if (_brushInstantiated) return;
    ThrowBrush().Forget();
    if (auto small = _smallBrush.lock()) small->setActive(false);
}

Color PaintBucketController::ChangeColor() {
    int count = int(Colors.size());
    // With three colours the index runs 0, 1, 2 and back to 0; an empty palette holds it at 0 and
    // avoids a modulo by zero.
    _colorIndex = count == 0 ? 0 : (_colorIndex + 1) % count;
    tintBucket();
    Color color = CurrentColor();
    if (auto brush = _brushInstantiated.lock()) brush->SetColor(color);
    // Raised last, so a listener that asks for CurrentColor gets the same colour as the one
    // passed.
    ColorChanged.raise(*this, color);
    return color;
}

Task<> PaintBucketController::ThrowBrush() {
    auto brush = Brush.lock();
    // With no brush to throw, _brushInstantiated stays empty and the next click tries again.
    if (!brush) co_return;
    _brushInstantiated = Brush;
    // Placed at the bucket while still inactive, so it doesn't show up elsewhere first.
    brush->transform().setPosition(transform().position());
    brush->gameObject().setActive(true);
    // Through SetColor: a brush that set itself up before it was thrown paints in this colour too.
    brush->SetColor(CurrentColor());
    co_await brush->Jump();
}

} // namespace wm
