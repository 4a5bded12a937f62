// The UI demo scene as shipped: it loads without a warning, its toggle switches, its button
// clicks, and its row of flags scrolls under a finger.

#include "platform/core/resources.h"
#include "platform/render/atlas_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "ui_fixture.h"

#include <filesystem>

namespace wm::test {
namespace {

// Runs the demo scene against the build's atlases and the source scenes. Both folders are global
// settings, so the fixture keeps the earlier ones and puts them back for the tests that follow.
class DemoUiScene : public UiFixture {
protected:
    // The old folders are read in the initialiser list, before the body overwrites them.
    DemoUiScene() : savedRoot_(Resources::root()), savedScenes_(Resources::scenesDir()) {
        Resources::setRoot(MEADOW_RESOURCES); // the built atlases
        Resources::setScenesDir(MEADOW_SOURCE_SCENES);
        AtlasLibrary::instance().clear(); // loaded again from the build's atlases
    }
    ~DemoUiScene() override {
        Resources::setRoot(savedRoot_);
        Resources::setScenesDir(savedScenes_);
        // The library is one shared instance, so without this a later test could be served the
        // demo's atlases.
        AtlasLibrary::instance().clear();
    }
    // Returns void because ASSERT_TRUE needs that. The step after loading gives the interface one
    // frame before a test looks at it.
    void load() {
        auto text =
            Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / "DemoUi.json");
        ASSERT_TRUE(text) << "scenes/DemoUi.json is missing";
        loadScene(*text, "DemoUi");
        step();
    }
    // The centre of an element in pixels.
    Vec2 centreOf(const std::string& path) {
        auto* rt = component<RectTransform>(path);
        EXPECT_TRUE(rt) << path;
        return rt ? rt->canvas()->canvasToScreen(rt->canvasFrame()->rect()).center() : Vec2{};
    }

private:
    std::filesystem::path savedRoot_, savedScenes_;
};

TEST_F(DemoUiScene, LoadsWithTextsInFourScriptsAndNoWarnings) {
    load();
    for (auto* script : {"Latin", "Cyrillic", "Devanagari", "Arabic"})
        EXPECT_FALSE(
            component<UiText>(std::string("Canvas/Panel/Greetings/") + script)->text.empty())
            << script;
    // Warnings and errors are counted apart, so both need a check. The message shows the last log
    // line, guarded because back() needs a line to return.
    EXPECT_EQ(log.count(LogLevel::Warning), 0u)
        << (log.lines().empty() ? "" : log.lines().back().message);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(DemoUiScene, TheButtonClicksTheToggleSwitchesAndTheFlagsScroll) {
    load();
    int clicks = 0;
    component<UiButton>("Canvas/Panel/PlayButton")->onClick.subscribe([&] { ++clicks; });
    tap(centreOf("Canvas/Panel/PlayButton"));
    EXPECT_EQ(clicks, 1);

    auto* toggle = component<UiToggle>("Canvas/Panel/MusicToggle");
    // The toggle has to start on, or the check after the tap would prove nothing.
    ASSERT_TRUE(toggle->isOn);
    tap(centreOf("Canvas/Panel/MusicToggle"));
    EXPECT_FALSE(toggle->isOn);

    auto* flags = component<UiScrollView>("Canvas/Panel/Languages");
    Vec2 start = centreOf("Canvas/Panel/Languages");
    // The finger drags 200 pixels to the left, which pulls the later flags into view, so the
    // horizontal position must rise.
    touchGesture(start, {start - Vec2{100, 0}, start - Vec2{200, 0}}, start - Vec2{200, 0});
    EXPECT_GT(flags->normalizedPosition().x, 0.1f);
}

} // namespace
} // namespace wm::test
