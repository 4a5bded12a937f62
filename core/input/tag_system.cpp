/*
 * Files objects under their tags in a sorted map and answers lookups by prefix.
 */
#include "core/input/tag_system.h"

#include "core/input/taggable.h"
#include "platform/core/process_state.h"
#include "platform/objects/game_object.h"

namespace wm {

std::map<std::string, std::vector<Ref<GameObject>>> TagSystem::AllTaggedGameObjects;

void TagSystem::AddGameobjectTags(const Taggable& taggable) {
    for (auto& tag : taggable.Tags) {
        auto& list = AllTaggedGameObjects[tag];
        std::erase_if(list, [](const Ref<GameObject>& o) { return !o.alive(); });
        list.emplace_back(&taggable.gameObject());
    }
}

std::optional<std::vector<GameObject*>>
TagSystem::FindObjectsWithTag(const std::string& tagToFind) {
    std::vector<GameObject*> found;
    // Sorting puts all tags with one prefix side by side, so the walk stops at the first mismatch.
    // "enemy" also finds "enemy_big", and an object with both tags is returned twice.
    for (auto it = AllTaggedGameObjects.lower_bound(tagToFind);
         it != AllTaggedGameObjects.end() && it->first.starts_with(tagToFind); ++it)
        for (auto& o : it->second)
            if (o.alive()) found.push_back(o.get());
    if (found.empty()) return std::nullopt;
    return found;
}

// The map is static, so it needs emptying when process state is reset.
WM_PROCESS_STATE_RESET(TagSystem, [] { TagSystem::AllTaggedGameObjects.clear(); })

} // namespace wm
