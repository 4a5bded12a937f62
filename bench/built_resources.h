#pragma once
// The bench binary sits in bench/ beside the build's resources/: points the game's data root at
// them. False (the bench then skips) when they are not there.

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/atlas_library.h"

#include <benchmark/benchmark.h>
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

// A scene bench's start: the built data with `scene` in it, the log quiet below `shown`, the
// screen at 1280x720 and every atlas loaded. False, with the bench skipped, without the data.
inline bool prepareScene(benchmark::State& state, const std::string& scene, LogLevel shown,
                         int width = 1280, int height = 720) {
    if (!pointAtBuiltResources(scene + ".json")) {
        state.SkipWithError(("no built resources with the scene " + scene).c_str());
        return false;
    }
    Log::setStderrLevel(shown);
    Application::setScreenSize(width, height);
    AtlasLibrary::instance().loadAll(Resources::root() / "atlases");
    return true;
}

} // namespace wm::bench
