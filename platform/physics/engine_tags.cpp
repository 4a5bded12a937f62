/*
 * Checks tags against the project's physics settings and finds objects by tag. The three ways in
 * differ in how they fail: the scene loader's check returns a message, require() and the searches
 * throw, and trySetTag() logs and returns false. They share the text of undefinedMessage().
 */
#include "platform/physics/engine_tags.h"

#include "platform/core/log.h"
#include "platform/objects/world.h"
#include "platform/physics/physics_settings.h"
#include "platform/scene/scene_loader.h"

#include <fmt/format.h>

namespace wm {

namespace {
// The constant exists for its initialiser, which installs the check during static initialisation.
// An empty result means the tag is accepted.
const bool g_loaderChecksTags = [] {
    SceneLoader::setTagCheck([](std::string_view tag) {
        return EngineTags::isDefined(tag) ? std::string() : EngineTags::undefinedMessage(tag);
    });
    return true;
}();
} // namespace

UndefinedTagError::UndefinedTagError(std::string_view tag)
    : std::runtime_error(EngineTags::undefinedMessage(tag)) {}

std::string EngineTags::undefinedMessage(std::string_view tag) {
    return fmt::format("Tag: {} is not defined.", tag);
}

bool EngineTags::isDefined(std::string_view tag) {
    return PhysicsSettings::instance().isTagDefined(tag);
}

void EngineTags::require(std::string_view tag) {
    if (!isDefined(tag)) throw UndefinedTagError(tag);
}

bool EngineTags::trySetTag(GameObject& object, std::string_view tag) {
    if (!isDefined(tag)) {
        Log::error("'{}': {}", object.name(), undefinedMessage(tag));
        return false;
    }
    object.setTag(std::string(tag));
    return true;
}

std::vector<GameObject*> EngineTags::findObjectsWithTag(std::string_view tag) {
    // Checked before the world is looked up, so an undefined tag throws even when there is no
    // world to search.
    require(tag);
    std::vector<GameObject*> out;
    if (auto* world = World::tryCurrent())
        world->forEachObject([&](GameObject& o) {
            if (o.compareTag(tag) && o.activeInHierarchy()) out.push_back(&o);
        });
    return out;
}

GameObject* EngineTags::findWithTag(std::string_view tag) {
    auto all = findObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

} // namespace wm
