/*
 * Narrows a hit list to the objects that carry, or lack, a tag. Each filter gathers the transform
 * ids of the tagged objects, from TagSystem or from EngineTags, and matches them against the hits,
 * so the source must hold transform ids too. HasTaggableTag asks a single object's Taggable
 * instead.
 */
#include "core/input/touch_inspector_helper.h"

#include "core/input/tag_system.h"
#include "core/input/taggable.h"
#include "platform/objects/game_object.h"
#include "platform/physics/engine_tags.h"

#include <algorithm>
#include <set>

namespace wm {

namespace {

bool contains(const std::vector<InstanceId>& ids, InstanceId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<InstanceId> taggedIds(const std::string& tag) {
    std::vector<InstanceId> ids;
    if (auto objects = TagSystem::FindObjectsWithTag(tag))
        for (auto* o : *objects)
            ids.push_back(o->transform().instanceId());
    return ids;
}

// The error is told apart by its text alone, so a change to the engine's wording would make
// WithNimbusTag pass the exception on.
bool isUndefinedTag(const std::exception& e) {
    std::string m = e.what();
    return m.find("Tag") != std::string::npos && m.find("is not defined") != std::string::npos;
}

} // namespace

TouchInspectorHelper::Ids TouchInspectorHelper::WithTaggableTag(const Ids& source,
                                                                const std::string& tag) {
    Ids out;
    // Walking the registry rather than the hits sets the result's order: registry 7, 3, 7 against
    // hits 3, 7 gives 7, 3.
    for (InstanceId id : taggedIds(tag))
        if (contains(source, id) && !contains(out, id)) out.push_back(id);
    return out;
}

TouchInspectorHelper::Ids TouchInspectorHelper::WithTaggableNoTag(const Ids& source,
                                                                  const std::string& tag) {
    // When nothing carries the tag, tagged is empty and all of source comes back, less its
    // repeats.
    Ids tagged = taggedIds(tag), out;
    for (InstanceId id : source)
        if (!contains(tagged, id) && !contains(out, id)) out.push_back(id);
    return out;
}

TouchInspectorHelper::Ids TouchInspectorHelper::WithNimbusTag(const Ids& source,
                                                              const std::string& tag) {
    std::vector<GameObject*> objects;
    try {
        objects = EngineTags::findObjectsWithTag(tag);
    } catch (const std::exception& e) {
        if (isUndefinedTag(e)) return {};
        throw;
    }
    std::set<InstanceId> carrying;
    for (auto* o : objects)
        carrying.insert(o->transform().instanceId());
    Ids out;
    for (InstanceId id : source)
        if (carrying.count(id) && !contains(out, id)) out.push_back(id);
    return out;
}

bool TouchInspectorHelper::HasTaggableTag(const GameObject* gameObject, const std::string& tag) {
    // A null object, or one without a Taggable, counts as untagged.
    if (!gameObject) return false;
    auto* taggable = gameObject->getComponent<Taggable>();
    return taggable && taggable->HasTag(tag);
}

} // namespace wm
