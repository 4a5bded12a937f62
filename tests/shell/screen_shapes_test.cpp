// Every scene on every screen shape the game ships for (a 4:3 tablet, a 16:9 laptop, a 20:9
// phone, a 21:9 monitor): after ten seconds nothing a child can reach lies even partly outside
// the screen, and the backdrops cover it edge to edge. Characters are their soft bodies'
// outlines; buttons and tiles their boxes.

#include "characters/character_fixture.h"
#include "platform/camera/camera.h"
#include "platform/core/resources.h"
#include "platform/objects/game_object.h"
#include "platform/render/renderer.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree_walker.h"
#include "shell/layout/backdrop_fit.h"
#include "world/sky/jelly_cloud_controller.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace wm::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"tablet_4x3", 1024, 768},
    {"laptop_16x9", 1280, 720},
    {"phone_20x9", 2400, 1080},
    {"monitor_21x9", 2560, 1080},
};

const std::filesystem::path kScenes(MEADOW_SOURCE_SCENES);

// Every scene the game can show; the engine's demos are not places a child goes.
std::vector<std::string> gameScenes() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(kScenes)) {
        auto name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && !name.starts_with("Demo") &&
            name != "physics_settings")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Case {
    std::string scene;
    Shape shape;
};
// The test's own name, so listings (and ctest) show the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.scene << "_" << c.shape.name;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (auto& scene : gameScenes())
        for (auto& shape : kShapes)
            out.push_back({scene, shape});
    return out;
}

class ScreenShapes : public CharacterFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        prefs_ =
            std::filesystem::temp_directory_path() / ("wm_shapes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(prefs_);
        Preferences::setFolder(prefs_);
        Application::setScreenSize(GetParam().shape.width, GetParam().shape.height);
        auto text = Resources::readText(kScenes / (GetParam().scene + ".json"));
        ASSERT_TRUE(text.has_value());
        loadScene(*text, GetParam().scene);
        step(600);
    }
    void TearDown() override { std::filesystem::remove_all(prefs_); }

    void expectNothingAChildCanReachOutsideTheScreen() {
        auto* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        Rect view = camera->viewRect();
        constexpr float kSlack = 0.02f; // world units: a point resting on the edge is inside
        world().forEachObject([&](GameObject& o) {
            auto* jelly = o.getComponent<JellySprite>();
            if (!jelly || !o.activeInHierarchy() || !jelly->pointsReady()) return;
            // The sky's clouds drift in from beyond one edge and out past the other by design.
            if (o.getComponent<JellyCloudController>()) return;
            for (Vec2 p : jelly->ringWorld())
                EXPECT_TRUE(p.x >= view.min.x - kSlack && p.x <= view.max.x + kSlack &&
                            p.y >= view.min.y - kSlack && p.y <= view.max.y + kSlack)
                    << "character '" << o.path() << "' reaches (" << p.x << ", " << p.y
                    << ") outside x " << view.min.x << ".." << view.max.x << ", y " << view.min.y
                    << ".." << view.max.y;
        });

        auto* ui = UiSystem::current();
        ASSERT_NE(ui, nullptr);
        for (auto* canvas : ui->canvases()) {
            Vec2 size = canvas->size();
            UiTreeWalker::walk(*canvas, [&](const UiNode& node) {
                bool reachable = node.object.getComponent<UiButton>() ||
                                 node.object.name().ends_with("Tile"); // tiles not built yet too
                if (node.clip || !reachable) return; // scrolled lists clip what they hold
                Rect r = node.frame.rect();
                EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= size.x + 0.5f &&
                            r.max.y <= size.y + 0.5f)
                    << "button or tile '" << node.object.path() << "' spans x " << r.min.x << ".."
                    << r.max.x << ", y " << r.min.y << ".." << r.max.y << " on a canvas of "
                    << size.x << "x" << size.y;
            });
        }
    }

    void expectBackdropsCoverTheScreen() {
        auto* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        Rect view = camera->viewRect();
        constexpr float e = 1e-3f; // world units of rounding
        world().forEachObject([&](GameObject& o) {
            auto* fit = o.getComponent<BackdropFit>();
            auto* renderer = o.getComponent<Renderer>();
            if (!fit || !renderer || !o.activeInHierarchy()) return;
            Rect art = renderer->bounds();
            if (fit->CoverWidth)
                EXPECT_TRUE(art.min.x <= view.min.x + e && art.max.x >= view.max.x - e)
                    << o.path() << " spans x " << art.min.x << ".." << art.max.x;
            if (fit->CoverBottom) EXPECT_LE(art.min.y, view.min.y + e) << o.path();
            if (fit->CoverTop) EXPECT_GE(art.max.y, view.max.y - e) << o.path();
        });
    }

    std::filesystem::path prefs_;
};

// One load and ten seconds of play per scene and shape serve both checks.
TEST_P(ScreenShapes, NothingAChildCanReachLiesOutsideAndBackdropsCoverTheScreen) {
    {
        SCOPED_TRACE("nothing a child can reach lies outside the screen");
        expectNothingAChildCanReachOutsideTheScreen();
    }
    {
        SCOPED_TRACE("backdrops cover the screen so no bars show");
        expectBackdropsCoverTheScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenShapes, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             return info.param.scene + "_" + info.param.shape.name;
                         });

} // namespace
} // namespace wm::test
