/*
 * Turns the screen's pixel size into a scale per reference pixel, and that scale into the canvas's
 * own size in reference pixels. Nothing is cached: each call reads the current screen size, so a
 * resized window shows up at the next call. Awake repairs bad scene values, and enabling or
 * disabling adds the canvas to or takes it from the UI system.
 */
#include "platform/ui/canvas.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(Canvas, [](auto& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("match", &Canvas::match);
    t.field("expand", &Canvas::expand);
    t.field("sortOrder", &Canvas::sortOrder);
})

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    // Returning 1 keeps log2 away from zero and negative ratios, and size() from dividing by zero.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blending the logarithms keeps the blend symmetric: 2x wider and 2x taller screens
    // meet halfway at match 0.5.
    float w = std::log2(screen.x / reference.x), h = std::log2(screen.y / reference.y);
    // On a 3840x1080 screen with a 1920x1080 reference, w is 1 and h is 0, so match 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(lerp(w, h, clamp01(match)));
}

float Canvas::expandScaleFor(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // For that same screen the ratios are 2 and 1; taking 1 makes size() 3840x1080, the extra
    // width left over.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const {
    Vec2 screen{float(Application::screenWidth()), float(Application::screenHeight())};
    return expand ? expandScaleFor(screen, referenceResolution)
                  : scaleFor(screen, referenceResolution, match);
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {float(Application::screenWidth()) / s, float(Application::screenHeight()) / s};
}

void Canvas::Awake() {
    // Negating the test for good values also catches NaN, which fails every comparison.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) {
        Log::warning("canvas '{}': reference resolution {}x{} is not positive; using 1920x1080",
                     gameObject().path(), referenceResolution.x, referenceResolution.y);
        referenceResolution = {1920, 1080};
    }
    if (!(match >= 0 && match <= 1)) {
        Log::warning("canvas '{}': match {} is outside 0..1; using 0.5", gameObject().path(),
                     match);
        match = 0.5f;
    }
}

void Canvas::OnEnable() {
    if (auto* ui = UiSystem::current()) registration_ = ui->addCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::current()) ui->removeCanvas(*this);
}

} // namespace wm
