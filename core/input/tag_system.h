#pragma once
// The registry of Taggable tags: tag text -> objects, for the whole run (scene changes keep it).
// Lookups skip destroyed objects; their entries are dropped when the list they sit in grows.

#include "platform/objects/component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class GameObject;
class Taggable;

class TagSystem {
public:
    static std::map<std::string, std::vector<Ref<GameObject>>> AllTaggedGameObjects;

    static void AddGameobjectTags(const Taggable& taggable);
    // Objects under every tag that begins with `tagToFind` (tags in ascending order, objects in
    // registration order); none at all, rather than an empty list, when nothing matches.
    static std::optional<std::vector<GameObject*>> FindObjectsWithTag(const std::string& tagToFind);
};

} // namespace wm
