/*
 * Glides a transform home, slightly overshooting, with at most one tween at a time.
 */
#include "characters/window_glide.h"

namespace wm {

void WindowGlide::to(Transform& t, Vec3 home) {
    _tween.Kill();
    _tween = Tween::move(t, home, kSeconds).setEase(Ease::OutBack);
}

void WindowGlide::stop() {
    _tween.Kill();
}

} // namespace wm
