/*
 * Sets the enabled flag of an object's renderers, alone or with those of its subtree; a destroyed
 * object is left as it is.
 */
#include "core/helpers/transform_helpers.h"

#include "platform/objects/game_object.h"
#include "platform/render/renderer.h"

namespace wm {

void TransformHelpers::SetEnabled(Transform& transform, bool enabled, bool includeChilds) {
    GameObject& object = transform.gameObject();
    if (object.isDestroyed()) return;
    // The true argument takes in inactive children.
    auto renderers = includeChilds ? object.getComponentsInChildren<Renderer>(true)
                                   : object.getComponents<Renderer>();
    for (auto* r : renderers)
        r->setEnabled(enabled);
}

} // namespace wm
