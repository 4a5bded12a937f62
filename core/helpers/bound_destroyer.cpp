/*
 * Checks each object entering the trigger against the configured tags and destroys it on a match;
 * with an empty tag list nothing is destroyed.
 */
#include "core/helpers/bound_destroyer.h"

#include "core/input/touch_inspector_helper.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BoundDestroyer,
                      [](auto& t) { t.field("TagsToDestroy", &BoundDestroyer::TagsToDestroy); })

void BoundDestroyer::OnTriggerEnter2D(Collider2D& other) {
    // The object holding the entering collider is the one both tested and destroyed, not the
    // trigger's own.
    GameObject& entering = other.gameObject();
    for (auto& tag : TagsToDestroy) {
        if (!TouchInspectorHelper::HasTaggableTag(&entering, tag)) continue;
        Log::info("Destroy {}", entering.name());
        GameObject::destroy(&entering);
    }
}

} // namespace wm
