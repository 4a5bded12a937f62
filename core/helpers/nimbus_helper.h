#pragma once
// Lookups that also find inactive objects (the options screen waits inactive until opened).

#include "platform/objects/game_object.h"

#include <string>
#include <vector>

namespace wm {

class NimbusHelper {
public:
    // The first object named `name`, active or not; with `parentName`, preferably one below
    // the active object of that name.
    static GameObject* FindInActiveObjectByName(const std::string& name,
                                                const std::string& parentName = {});
    // Every object, active or not, whose direct parent is named `parentName`.
    static std::vector<Transform*> FindInActiveObjectByParentName(const std::string& parentName);
    // The bounds of the object's 2D collider overlap the main camera's view; false without a
    // collider or a camera.
    static bool IsTargetVisible(const GameObject* object);
};

} // namespace wm
