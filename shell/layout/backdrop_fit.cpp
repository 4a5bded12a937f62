/*
 * Enlarges a backdrop until it covers the camera's view in the chosen directions plus Margin.
 * Start records the scale and position the scene gave it, and each fit measures and grows from
 * these, so fits never build on one another. LateUpdate repeats the check, but the transform is
 * touched only when the view's size has changed.
 */
#include "shell/layout/backdrop_fit.h"

#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/renderer.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(BackdropFit, [](auto& t) {
    t.field("CoverWidth", &BackdropFit::CoverWidth);
    t.field("CoverBottom", &BackdropFit::CoverBottom);
    t.field("CoverTop", &BackdropFit::CoverTop);
    t.field("Margin", &BackdropFit::Margin);
})

namespace {

// How much a span [low, high] around `pivot` must grow to reach [wantLow, wantHigh].
float growthToCover(float pivot, float low, float high, float wantLow, float wantHigh) {
    // Scaling about the pivot moves both edges, so the larger need wins: pivot 0, span -4 to 4,
    // wanted -5 to 6 gives max(1.25, 1.5) = 1.5. Starting at 1 means the span is never shrunk, and
    // an edge on the pivot is skipped, which avoids a division by zero.
    float f = 1;
    if (pivot > low && wantLow < low) f = std::max(f, (pivot - wantLow) / (pivot - low));
    if (high > pivot && wantHigh > high) f = std::max(f, (wantHigh - pivot) / (high - pivot));
    return f;
}

} // namespace

void BackdropFit::Start() {
    _restScale = transform().localScale();
    _restPosition = transform().localPosition();
    if (!gameObject().getComponent<Renderer>())
        Log::warning("{}: BackdropFit needs a renderer to know the backdrop's size",
                     gameObject().path());
    if (CoverBottom && CoverTop) {
        Log::warning("{}: BackdropFit covers the bottom or the top, not both; covering the bottom",
                     gameObject().path());
        CoverTop = false;
    }
    Margin = std::clamp(Margin, 0.0f, 10.0f);
    fit();
}

void BackdropFit::LateUpdate() {
    fit();
}

void BackdropFit::fit() {
    auto* camera = Camera::main();
    auto* renderer = gameObject().getComponent<Renderer>();
    if (!camera || !renderer) return;
    Rect view = camera->viewRect();
    Vec2 size = view.size();
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    if (std::fabs(size.x - _fittedWidth) < 1e-4f && std::fabs(size.y - _fittedHeight) < 1e-4f)
        return;
    _fittedWidth = size.x;
    _fittedHeight = size.y;

    // Measure the art at the size the scene gave it, then grow it from there.
    auto& t = transform();
    t.setLocalScale(_restScale);
    t.setLocalPosition(_restPosition);
    Rect art = renderer->bounds();
    Vec3 pivot = t.position();
    float fx = 1, fy = 1;
    float dy = 0;
    if (CoverWidth)
        fx = growthToCover(pivot.x, art.min.x, art.max.x, view.min.x - Margin, view.max.x + Margin);
    float height = art.max.y - art.min.y;
    if (CoverBottom && height > 0 && art.min.y > view.min.y - Margin) {
        // Art from 0 to 10 with its pivot at 5 and a wanted bottom of -2 gives fy = 1.2 and dy =
        // -1: the pivot moves to 4, the top stays at 10 and the bottom reaches -2.
        fy = (art.max.y - (view.min.y - Margin)) / height;
        dy = (art.max.y - pivot.y) * (1 - fy); // the top edge stays where it was
    } else if (CoverTop && height > 0 && art.max.y < view.max.y + Margin) {
        fy = ((view.max.y + Margin) - art.min.y) / height;
        dy = (art.min.y - pivot.y) * (1 - fy); // the bottom edge stays
    }
    t.setLocalScale({_restScale.x * fx, _restScale.y * fy});
    t.setLocalPosition({_restPosition.x, _restPosition.y + dy, _restPosition.z});
}

} // namespace wm
