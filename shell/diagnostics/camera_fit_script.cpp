/*
 * Sets the orthographic size of the camera on its own object once, in Start, from the aspect at
 * that moment; later changes of shape are not followed.
 */
#include "shell/diagnostics/camera_fit_script.h"

#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void CameraFitScript::Start() {
    auto* camera = gameObject().getComponent<Camera>();
    if (!camera) {
        Log::warning("{}: CameraFitScript sits on an object without a camera", gameObject().path());
        return;
    }
    camera->orthographicSize = SizeFor(camera->aspect());
}

WM_REGISTER_COMPONENT_NO_FIELDS(CameraFitScript)

} // namespace wm
