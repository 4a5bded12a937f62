/*
 * Looks objects up by name or by parent name across the current world, and tests whether an
 * object's collider is in the main camera's view. Without a world the searches return null or an
 * empty list.
 */
#include "core/helpers/nimbus_helper.h"

#include "platform/camera/camera.h"
#include "platform/objects/world.h"
#include "platform/physics/collider2d.h"

#include <functional>

namespace wm {

namespace {

// Depth first, and the root itself counts: a name equal to the root's returns the root.
GameObject* findBelow(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (auto& ch : root.children())
        if (auto* found = findBelow(*ch, name)) return found;
    return nullptr;
}

} // namespace

GameObject* NimbusHelper::FindInActiveObjectByName(const std::string& name,
                                                   const std::string& parentName) {
    auto* world = World::tryCurrent();
    if (!world) return nullptr;
    if (!parentName.empty())
        if (auto* parent = GameObject::find(parentName))
            if (auto* found = findBelow(*parent, name)) return found;

    // Reached when the direct search under the parent found nothing. The parent is now looked up
    // by scanning the world; if that fails too, the result is null, not a namesake from elsewhere.
    GameObject* ancestor = parentName.empty() ? nullptr : FindInActiveObjectByName(parentName);
    GameObject* result = nullptr;
    world->forEachObject([&](GameObject& o) {
        // The first match is kept; the scan still visits the remaining objects.
        if (result || o.name() != name) return;
        if (parentName.empty() || (ancestor && o.transform().isChildOf(ancestor->transform())))
            result = &o;
    });
    return result;
}

std::vector<Transform*>
NimbusHelper::FindInActiveObjectByParentName(const std::string& parentName) {
    std::vector<Transform*> out;
    if (auto* world = World::tryCurrent())
        world->forEachObject([&](GameObject& o) {
            // Direct children only, but of every object bearing that name.
            if (o.parent() && o.parent()->name() == parentName) out.push_back(&o.transform());
        });
    return out;
}

bool NimbusHelper::IsTargetVisible(const GameObject* object) {
    if (!object || object->isDestroyed()) return false;
    auto* collider = object->getComponent<Collider2D>();
    auto* camera = Camera::main();
    return collider && camera && camera->isVisible(collider->bounds());
}

} // namespace wm
