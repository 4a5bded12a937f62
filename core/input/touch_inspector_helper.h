#pragma once
// Filters over hit lists (transform instance ids). Every result is a new list.

#include "platform/core/instance_id.h"

#include <string>
#include <vector>

namespace wm {

class GameObject;

class TouchInspectorHelper {
public:
    using Ids = std::vector<InstanceId>;

    // Ids of `source` registered under a Taggable tag beginning with `tag`, each once, in the
    // registry's order.
    static Ids WithTaggableTag(const Ids& source, const std::string& tag);
    // Ids of `source` not registered under such a tag, each once, in the order of `source`.
    static Ids WithTaggableNoTag(const Ids& source, const std::string& tag);
    // Ids of `source` whose active objects carry the engine tag, each once. An undefined tag
    // gives an empty list; any other error passes on.
    static Ids WithNimbusTag(const Ids& source, const std::string& tag);
    static bool HasTaggableTag(const GameObject* gameObject, const std::string& tag);
};

} // namespace wm
