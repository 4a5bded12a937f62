/*
 * Recomputes place and scale in each LateUpdate, with the offset and the rest scale both
 * multiplied by the camera's orthographic size over ReferenceSize.
 */
#include "shell/child_lock/viewport_anchor.h"

#include "platform/camera/camera.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void ViewportAnchor::Awake() {
    // Read before the first Apply overwrites the local scale; Apply always multiplies this value,
    // so factors do not build up over frames.
    _baseScale = transform().localScale();
    Apply();
}

void ViewportAnchor::LateUpdate() {
    Apply();
}

void ViewportAnchor::Apply() {
    auto* cam = Camera::main();
    if (!cam || ReferenceSize <= 0) return;
    // Size 6 against a reference of 5 gives 1.2.
    float k = cam->orthographicSize / ReferenceSize;
    Vec2 at = cam->viewportToWorldPoint(Viewport) + Offset * k;
    transform().setPosition({at, transform().position().z});
    transform().setLocalScale(_baseScale * k);
}

WM_REGISTER_COMPONENT(ViewportAnchor, [](auto& t) {
    t.field("Viewport", &ViewportAnchor::Viewport);
    t.field("Offset", &ViewportAnchor::Offset);
    t.field("ReferenceSize", &ViewportAnchor::ReferenceSize);
})

} // namespace wm
