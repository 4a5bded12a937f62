#pragma once
// Points scene and template loading at tests/fixtures/scenes for one test, with an empty
// template cache, and puts both back afterwards.

#include "platform/core/resources.h"
#include "platform/scene/template_library.h"

#include <filesystem>

namespace wm::test {

inline std::filesystem::path fixturesDir() {
    return MEADOW_TEST_FIXTURES;
}

class FixtureScenes {
public:
    FixtureScenes() : root_(Resources::root()), scenes_(Resources::scenesDir()) {
        Resources::setScenesDir(fixturesDir() / "scenes");
        TemplateLibrary::instance().clear();
    }
    ~FixtureScenes() {
        TemplateLibrary::instance().clear();
        Resources::setRoot(root_);
        Resources::setScenesDir(scenes_);
    }
    FixtureScenes(const FixtureScenes&) = delete;
    FixtureScenes& operator=(const FixtureScenes&) = delete;

private:
    std::filesystem::path root_, scenes_;
};

} // namespace wm::test
