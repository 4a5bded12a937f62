/*
 * Holds an object's tags and registers them once, in Awake; tags added later are seen by HasTag
 * but not by TagSystem.
 */
#include "core/input/taggable.h"

#include "core/input/tag_system.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(Taggable, [](auto& t) { t.field("Tags", &Taggable::Tags); })

bool Taggable::HasTag(const std::string& tagToCheck) const {
    return std::find(Tags.begin(), Tags.end(), tagToCheck) != Tags.end();
}

void Taggable::Awake() {
    TagSystem::AddGameobjectTags(*this);
}

} // namespace wm
