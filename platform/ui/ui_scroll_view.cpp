/*
 * Moves a content box within a view by dragging, by leftover speed or by a normalised position.
 * Each of these ends in moveContent, which measures a fresh Geometry, cuts the step at the edges
 * and raises onValueChanged when the normalised position changes. drag needs beginDrag first and
 * feeds the distance really moved into velocity_; after endDrag, Update spends that speed, fading
 * it each frame until it falls below kStopSpeed.
 */
#include "platform/ui/ui_scroll_view.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_layout_group.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(UiScrollView, [](auto& t) {
    t.field("content", &UiScrollView::content);
    t.field("horizontal", &UiScrollView::horizontal);
    t.field("vertical", &UiScrollView::vertical);
    t.field("inertia", &UiScrollView::inertia);
    t.field("decelerationRate", &UiScrollView::decelerationRate);
    t.field("clipContent", &UiScrollView::clipContent);
})

namespace {
constexpr float kStopSpeed = 1; // view units per second
}

// Yields nothing unless content is a live direct child of this object and the view has a frame;
// callers then do nothing or return zeros. The warning is logged once per component, as warned_ is
// not cleared again.
std::optional<UiScrollView::Geometry> UiScrollView::geometry() const {
    auto* c = content.get();
    if (!c || c->isDestroyed() || c->gameObject().parent() != &gameObject()) {
        if (!warned_)
            Log::warning("scroll view '{}' needs a content child with a RectTransform",
                         gameObject().path());
        warned_ = true;
        return std::nullopt;
    }
    auto frame = RectTransform::frameOf(gameObject());
    if (!frame) return std::nullopt;
    if (auto* layout = c->gameObject().getComponent<UiLayoutGroup>()) layout->apply();
    UiFrame view{{0, 0}, {1, 1}, frame->size};
    return Geometry{frame->size, c->frameIn(view).rect(), frame->scale};
}

Vec2 UiScrollView::normalizedOf(const Geometry& g) {
    Vec2 range = g.content.size() - g.view;
    // With a view 100 wide and content 300 wide, r is 200; a left edge at -50 reads 50 / 200 =
    // 0.25. The test on r also avoids dividing by zero.
    auto axis = [](float min, float r) { return r > 0 ? clamp01(-min / r) : 0.0f; };
    return {axis(g.content.min.x, range.x), axis(g.content.min.y, range.y)};
}

Vec2 UiScrollView::normalizedPosition() const {
    auto g = geometry();
    return g ? normalizedOf(*g) : Vec2{};
}

Vec2 UiScrollView::moveContent(Vec2 delta) {
    auto g = geometry();
    if (!g) return {};
    Vec2 range = g->content.size() - g->view;
    // Content larger than the view covers it; smaller content stays inside it.
    auto limit = [](float min, float d, float r) {
        // A range of 200 keeps the edge within -200..0; content 40 smaller than the view has range
        // -40 and stays within 0..40. Subtracting min turns the result back into a step, 0 when
        // blocked.
        return std::clamp(min + d, std::min(0.0f, -r), std::max(0.0f, -r)) - min;
    };
    Vec2 moved{limit(g->content.min.x, delta.x, range.x),
               limit(g->content.min.y, delta.y, range.y)};
    if (moved == Vec2{}) return moved;
    Vec2 before = normalizedOf(*g);
    content->setAnchoredPosition(content->anchoredPosition() + moved);
    g->content.min += moved;
    g->content.max += moved;
    Vec2 after = normalizedOf(*g);
    if (!(after == before)) onValueChanged.raise(after);
    return moved;
}

void UiScrollView::setNormalizedPosition(Vec2 p) {
    auto g = geometry();
    if (!g) return;
    Vec2 range = g->content.size() - g->view;
    p = {clamp01(p.x), clamp01(p.y)};
    Vec2 want{range.x > 0 ? -p.x * range.x : g->content.min.x,
              range.y > 0 ? -p.y * range.y : g->content.min.y};
    moveContent(want - g->content.min);
}

void UiScrollView::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void UiScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void UiScrollView::Awake() {
    // The negated range test also catches NaN.
    if (!(decelerationRate >= 0 && decelerationRate <= 1)) {
        Log::warning("scroll view '{}': decelerationRate {} is outside 0..1; using 0.135",
                     gameObject().path(), decelerationRate);
        decelerationRate = 0.135f;
    }
}

void UiScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = {};
}

void UiScrollView::drag(Vec2 canvasDelta, float dt) {
    auto g = geometry();
    if (!g || !dragging_) return;
    Vec2 d{horizontal && g->canvasScale.x != 0 ? canvasDelta.x / g->canvasScale.x : 0,
           vertical && g->canvasScale.y != 0 ? canvasDelta.y / g->canvasScale.y : 0};
    Vec2 moved = moveContent(d);
    // Blends towards the speed just measured: a dt of 0.02 gives it a weight of 0.2, and from 0.1
    // s up it replaces the old speed. Using moved, not d, lets the speed fade while an edge holds
    // the content.
    if (dt > 0) velocity_ = Vec2::lerp(velocity_, moved / dt, std::min(1.0f, dt * 10));
}

void UiScrollView::endDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void UiScrollView::Update() {
    if (dragging_ || !inertia) return;
    if (velocity_.length() < kStopSpeed) {
        velocity_ = {};
        return;
    }
    float dt = Runtime::current().clock().deltaTime();
    if (dt <= 0) return;
    // The power makes the fade independent of frame rate: two steps of 0.5 s at 0.135 leave 0.367
    // * 0.367, about 0.135.
    float keep = std::pow(decelerationRate, dt);
    velocity_ *= keep;
    Vec2 want = velocity_ * dt;
    Vec2 moved = moveContent(want);
    // Stopped by an edge: that axis glides no further.
    if (std::abs(moved.x) < std::abs(want.x) * 0.5f) velocity_.x = 0;
    if (std::abs(moved.y) < std::abs(want.y) * 0.5f) velocity_.y = 0;
}

} // namespace wm
