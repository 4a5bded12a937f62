// Screenshots: the headless display writes the last drawn frame as PNG, and the real host with
// --headless --screenshot does the same over a scene file.

#include "platform/core/resources.h"
#include "platform/host/display.h"
#include "platform/host/host_options.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Checks pictures written to disk at two levels. The first test lends the display's back end to
// the fixture's render system, draws and presents one frame, and reads the saved file back. The
// second runs the host from options alone and looks only at its exit code and its output file.
// Both compare pixels at known places, so a flipped or wrongly sized image fails.
TEST_F(RenderFixture, TheHeadlessDisplayWritesTheLastFrameAsPng) {
    HostOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    auto display = makeHeadlessDisplay(options);
    ASSERT_NE(display->renderBackend(), nullptr);
    render().setBackend(display->renderBackend());
    loadWithCamera(
        R"({"name": "S", "position": [2, 1], "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]})");
    step();
    display->present();
    auto file = dir_.path() / "shot.png";
    ASSERT_TRUE(display->screenshot(file.string()));
    // The display is local to this test, so the render system gets the fixture's own back end
    // again before the display goes away.
    render().setBackend(backend_.get());

    std::string error;
    auto shot = Image::load(file, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    Vec2 px = Camera::main()->worldToScreenPoint({2, 1});
    // Screen y counts up from the bottom while image rows count down from the top, hence the flip:
    // y = 0 is row kHeight - 1.
    EXPECT_EQ(shot->pixel(int(px.x), kHeight - 1 - int(px.y)), kRed);
    EXPECT_EQ(shot->pixel(2, 2), kSky);
}

// The whole program: scene file, atlases and screenshot from a data folder.
TEST(HostScreenshot, HeadlessRunOfASceneWritesItsPicture) {
    TempDir data;
    std::filesystem::create_directories(data.path() / "scenes");
    std::filesystem::create_directories(data.path() / "atlases");
    TempDir atlasDir;
    writeTestAtlas(atlasDir, "shot");
    for (const char* f : {"shot.png", "shot.json"})
        std::filesystem::copy_file(atlasDir.path() / f, data.path() / "atlases" / f);
    // Half height 5 means 10 units over the 100 pixel rows, so 10 pixels to a unit. The box stands
    // at the origin, which is pixel (100, 50), while pixel (3, 3) lies almost 10 units to its
    // left.
    data.write("scenes/Shot.json", R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#102030"}]},
        {"name": "Box", "scale": [4, 4], "components": [{"type": "SpriteRenderer", "sprite": "shot/green"}]}]})");

    // The root and the scenes folder are static state shared with other tests. They are put back
    // before the exit code is asserted, since a failed ASSERT leaves the test at once.
    auto savedRoot = Resources::root();
    auto savedScenes = Resources::scenesDir();
    HostOptions options;
    options.headless = true;
    options.frames = 3;
    options.scene = "Shot";
    options.width = 200;
    options.height = 100;
    options.dataDir = data.path().string();
    options.screenshotFile = (data.path() / "out.png").string();
    int code = runHost(options);
    Resources::setRoot(savedRoot);
    Resources::setScenesDir(savedScenes);
    AtlasLibrary::instance().clear();
    ASSERT_EQ(code, 0);

    std::string error;
    auto shot = Image::load(options.screenshotFile, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), 200);
    EXPECT_EQ(shot->pixel(100, 50), kGreen);
    EXPECT_EQ(shot->pixel(3, 3), (Rgba{0x10, 0x20, 0x30, 255}));
}

} // namespace
} // namespace wm::test
