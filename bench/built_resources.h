#pragma once
// The bench binary sits in bench/ beside the build's resources/: points the game's data root at
// them. False (the bench then skips) when they are not there.

#include "platform/core/resources.h"

#include <filesystem>
#include <string>

namespace wm::bench {

inline bool pointAtBuiltResources(const std::string& sceneFile = "Menu.json") {
    for (auto p : {Resources::root(), Resources::root().parent_path().parent_path() / "resources"})
        if (std::filesystem::exists(p / "scenes" / sceneFile)) {
            Resources::setRoot(p);
            return true;
        }
    return false;
}

} // namespace wm::bench
