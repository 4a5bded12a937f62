// Sprites land where their transform puts them: pivot, flips, rotation, scale, tint and alpha,
// read back as pixels from the offscreen back end.

#include "platform/render/sprite_renderer.h"
#include "render/render_fixture.h"

#include <fmt/format.h>
#include <vector>

namespace wm::test {
namespace {

// Checks sprite drawing by loading small scenes, stepping a frame and reading pixels at world
// positions. Placement cases list points that must differ from the sky and points that must equal
// it, which pins down a sprite's edges without comparing whole images. Tint cases compare one
// pixel with an expected blend. The remaining tests cover a missing sprite, switched-off renderers
// and objects, a scene without a camera and a moved camera.
struct Placement {
    const char* name;
    const char* object; // transform and renderer fields of a SpriteRenderer object
    std::vector<Vec2> covered, uncovered;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class SpritePlacement : public RenderFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, CoversExactlyTheWorldRectangleItShould) {
    auto p = GetParam();
    // The object text follows the name field, so it must bring its own components list and no
    // leading comma.
    loadWithCamera(std::string(R"({"name": "S", )") + p.object + "}");
    step();
    // Covered points need only differ from the sky, so the same check serves every sprite whatever
    // its colour.
    for (Vec2 w : p.covered)
        EXPECT_NE(at(w), kSky) << p.name << ": nothing drawn at " << w.x << "," << w.y;
    for (Vec2 w : p.uncovered)
        EXPECT_EQ(at(w), kSky) << p.name << ": drawn at " << w.x << "," << w.y;
}

// Builds the components list by joining neighbouring string literals, so both arguments must be
// literals themselves. The extra fields are empty or start with a comma, as they follow the sprite
// name.
#define SPRITE(name, extra)                                                                        \
    R"("components": [{"type": "SpriteRenderer", "sprite": ")" name R"(")" extra "}]"

// The red sprite is one unit wide about its centre, so at (2, 1) it spans x from 1.5 to 2.5.
// Turned by 60 degrees its width is cos 60 = 0.5, so x = 2.1 is still covered and 2.4 is not. The
// corner sprite fills 0 to 1 on both axes from its pivot; a quarter turn takes (0.5, 0.5) to
// (-0.5, 0.5). For the child, the parent's quarter turn takes the offset (1, 0) to (0, 1), which
// lands at (3, 1) in the world.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpritePlacement,
    ::testing::Values(
        Placement{"centred",
                  R"("position": [2, 1], )" SPRITE("test/red", ""),
                  {{2, 1}, {2.4f, 1.4f}, {1.6f, 0.6f}},
                  {{2.65f, 1}, {2, 1.65f}, {1.35f, 1}, {2, 0.35f}}},
        Placement{"bottom-left pivot",
                  SPRITE("test/corner", ""),
                  {{0.5f, 0.5f}, {0.9f, 0.9f}},
                  {{-0.3f, 0.5f}, {0.5f, -0.3f}, {1.3f, 0.5f}}},
        Placement{"flipX mirrors about the pivot",
                  SPRITE("test/corner", R"(, "flipX": true)"),
                  {{-0.5f, 0.5f}},
                  {{0.5f, 0.5f}}},
        Placement{"flipY mirrors about the pivot",
                  SPRITE("test/corner", R"(, "flipY": true)"),
                  {{0.5f, -0.5f}},
                  {{0.5f, 0.5f}}},
        Placement{"a turn of 60 degrees about the vertical axis halves the width",
                  R"("position": [2, 1], "turnY": 60, )" SPRITE("test/red", ""),
                  {{2, 1}, {2.1f, 1}, {1.9f, 1}, {2, 1.35f}},
                  {{2.4f, 1}, {1.6f, 1}}},
        Placement{"half a turn about the vertical axis mirrors about the pivot",
                  R"("turnY": 180, )" SPRITE("test/corner", ""),
                  {{-0.5f, 0.5f}},
                  {{0.5f, 0.5f}}},
        Placement{"negative scale mirrors",
                  R"("scale": [-1, 1], )" SPRITE("test/corner", ""),
                  {{-0.5f, 0.5f}},
                  {{0.5f, 0.5f}}},
        Placement{"rotation turns counter-clockwise about the pivot",
                  R"("rotation": 90, )" SPRITE("test/corner", ""),
                  {{-0.5f, 0.5f}},
                  {{0.5f, 0.5f}, {-0.5f, -0.5f}}},
        Placement{"scale stretches",
                  R"("scale": [2, 3], )" SPRITE("test/corner", ""),
                  {{1.8f, 2.8f}, {0.2f, 0.2f}},
                  {{2.3f, 1}, {1, 3.3f}}},
        Placement{
            "transparent pixels draw nothing", SPRITE("test/half", ""), {{-0.5f, 0}}, {{0.5f, 0}}},
        Placement{"the flipped transparent half",
                  SPRITE("test/half", R"(, "flipX": true)"),
                  {{0.5f, 0}},
                  {{-0.5f, 0}}},
        Placement{
            "a child follows its parent",
            R"("position": [3, 0], "rotation": 90, "children": [{"name": "C", "position": [1, 0], )" SPRITE(
                "test/red", "") "}]",
            {{3, 1}},
            {{4, 0}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "bottom-left pivot" becomes
        // "bottom_left_pivot".
        std::string n = info.param.name;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

struct Tint {
    // Raw JSON put in without quotes, so an array works as it is and a hex colour has to carry its
    // own.
    const char* color;
    Rgba expected;
};

void PrintTo(const Tint& t, std::ostream* os) {
    *os << "tint " << t.color;
}

class SpriteTint : public RenderFixture, public ::testing::WithParamInterface<Tint> {};

TEST_P(SpriteTint, MultipliesTheTextureAndBlendsByAlpha) {
    loadWithCamera(fmt::format(R"({{"name": "S", "components": [{{"type": "SpriteRenderer",
        "sprite": "test/white", "color": {}}}]}})",
                               GetParam().color));
    step();
    EXPECT_TRUE(near(at({0, 0}), GetParam().expected, 2)) << str(at({0, 0}));
}

// The texture is white, so the result is the tint itself. An alpha of 0.5 gives 255 * 0.5, about
// 128, over the sky, and the frame's own alpha stays 255. An alpha of 0 leaves the sky untouched.
INSTANTIATE_TEST_SUITE_P(Sprites, SpriteTint,
                         ::testing::Values(Tint{"[1, 1, 1]", kWhite}, Tint{"[0, 0, 1]", kBlue},
                                           Tint{"\"#ff8000\"", {255, 128, 0, 255}},
                                           Tint{"[1, 1, 1, 0.5]", {128, 128, 128, 255}},
                                           Tint{"[1, 0, 0, 0]", kSky}));

TEST_F(RenderFixture, AMissingSpriteDrawsACheckerAndWarnsOnce) {
    loadWithCamera(
        R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "test/nope"}]},
        {"name": "B", "position": [3, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/nope"}]})");
    // Two objects ask for the same missing sprite over three frames, and the log still holds one
    // message for the name.
    step(3);
    EXPECT_EQ(log.countContaining("'test/nope'"), 1u);
    int magenta = 0, white = 0;
    // Walks along one row of the sprite and counts the two colours; each comparison adds 0 or 1.
    // Counting leaves the size and phase of the checker cells free, as long as both colours occur.
    for (float x = -0.45f; x < 0.45f; x += 0.05f) {
        Rgba c = at({x, 0.1f});
        magenta += c == Rgba{255, 0, 255, 255};
        white += c == kWhite;
    }
    EXPECT_GT(magenta, 0);
    EXPECT_GT(white, 0);
    EXPECT_NE(at({3, 0}), kSky);
}

TEST_F(RenderFixture, ADisabledRendererOrInactiveObjectDrawsNothing) {
    loadWithCamera(
        R"({"name": "Off", "components": [{"type": "SpriteRenderer", "sprite": "test/red", "enabled": false}]},
        {"name": "Hidden", "active": false, "position": [2, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]},
        {"name": "On", "position": [-2, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]})");
    step();
    EXPECT_EQ(at({0, 0}), kSky);
    EXPECT_EQ(at({2, 0}), kSky);
    EXPECT_EQ(at({-2, 0}), kRed);
    // Swaps the roles while the scene runs: the visible sprite is switched off and the hidden
    // object woken, and the next frame must show both changes.
    object("On")->getComponent<SpriteRenderer>()->setEnabled(false);
    object("Hidden")->setActive(true);
    step();
    EXPECT_EQ(at({-2, 0}), kSky);
    EXPECT_EQ(at({2, 0}), kRed);
}

TEST_F(RenderFixture, WithoutACameraOnlyTheBackgroundIsDrawn) {
    // Loads the scene directly because loadWithCamera would add a camera. With no camera to turn a
    // world point into a pixel, the centre of the frame is read instead.
    loadScene(
        R"({"objects": [{"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]}]})");
    step();
    Image f = frame();
    EXPECT_NE(f.pixel(kWidth / 2, kHeight / 2), kRed);
    // The draw order is empty as well, so the sprite was never drawn, rather than drawn somewhere
    // else.
    EXPECT_TRUE(render().lastDrawOrder().empty());
}

TEST_F(RenderFixture, TheCameraMovesTheWorldAcrossTheScreen) {
    loadWithCamera(
        R"({"name": "S", "position": [4, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]})");
    // Camera and sprite share x = 4, so the sprite must appear in the middle. Reading the pixel by
    // its place in the frame keeps the check from following the camera.
    object("Camera")->transform().setPosition({4, 0, -10});
    step();
    Image f = frame();
    EXPECT_EQ(f.pixel(kWidth / 2, kHeight / 2), kRed) << "the sprite under the camera is centred";
}

} // namespace
} // namespace wm::test
