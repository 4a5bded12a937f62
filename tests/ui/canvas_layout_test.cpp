// Layout of UI boxes on a canvas that scales with the screen: anchors, pivots, margins and
// nesting land on the expected pixels at two screen shapes.

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace wm::test {
namespace {

// One row for Canvas::scaleFor: a screen size, a match weight running from width (0) to height
// (1), and the scale they must give.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    float expected;
};

// The rows pin down a geometric blend of the two ratios, not an average: at half height and match
// 0.5 the scale is sqrt(1 * 0.5) = 0.7071, where a plain mean would give 0.75. A screen of zero
// size must give 1 rather than 0.
TEST(CanvasScale, FollowsWidthHeightOrBothAsMatchSays) {
    const Vec2 reference{1920, 1080};
    const ScaleCase cases[] = {
        {"same as reference", {1920, 1080}, 0.5f, 1},
        {"twice in both", {3840, 2160}, 0.5f, 2},
        {"smaller laptop", {1280, 720}, 0.5f, 2.0f / 3.0f},
        {"half height, width rules", {1920, 540}, 0, 1},
        {"half height, height rules", {1920, 540}, 1, 0.5f},
        {"half height, halfway", {1920, 540}, 0.5f, 0.70710678f},
        {"ultrawide, halfway", {2560, 1080}, 0.5f, 1.15470054f},
        {"no screen yet", {0, 0}, 0.5f, 1},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, reference, c.match), c.expected, 1e-5f) << c.name;
}

// An expanding canvas takes the smaller of the two ratios. On the tablet these are 1024 / 1920 =
// 0.533 and 768 / 1080 = 0.711, so the width decides and the 1080 reference units take 576 of the
// 768 pixels.
TEST(CanvasScale, AnExpandingCanvasAlwaysFitsItsWholeReferenceArea) {
    const Vec2 reference{1920, 1080};
    const struct {
        const char* name;
        Vec2 screen;
        float expected;
    } cases[] = {
        {"same as reference", {1920, 1080}, 1},
        {"tablet: the width decides", {1024, 768}, 1024.0f / 1920},
        {"ultrawide: the height decides", {2560, 1080}, 1},
        {"phone: the height decides", {2400, 1080}, 1},
        {"no screen yet", {0, 0}, 1},
    };
    for (auto& c : cases) {
        float s = Canvas::expandScaleFor(c.screen, reference);
        EXPECT_NEAR(s, c.expected, 1e-5f) << c.name;
        // The zero screen is left out here: its scale is 1, so a 1920-wide reference could not fit
        // in a width of 0.
        if (c.screen.x > 0) {
            EXPECT_LE(reference.x * s, c.screen.x + 1e-3f) << c.name;
            EXPECT_LE(reference.y * s, c.screen.y + 1e-3f) << c.name;
        }
    }
}

// Each child tries one rule: Corner hangs from a corner by its own corner, Bottom sits on an edge,
// Fill turns a negative size into margins (-40 leaves 20 units on each side), and Child is placed
// against Fill, not the canvas. Plain has no RectTransform, so Through must find the canvas as its
// parent box. Loose has no canvas above it.
const char* kLayoutScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "match": 0.5}],
   "children": [
    {"name": "Corner", "position": [-20, -20], "components": [
      {"type": "RectTransform", "anchor": "top-right", "pivot": [1, 1], "size": [200, 100]}]},
    {"name": "Bottom", "position": [0, 30], "components": [
      {"type": "RectTransform", "anchor": "bottom", "pivot": [0.5, 0], "size": [400, 80]}]},
    {"name": "Fill", "components": [{"type": "RectTransform", "anchor": "stretch", "size": [-40, -40]}],
     "children": [
      {"name": "Child", "position": [10, 0], "components": [
        {"type": "RectTransform", "anchor": "left", "pivot": [0, 0.5], "size": [50, 50]}]}]},
    {"name": "Plain", "children": [
      {"name": "Through", "components": [{"type": "RectTransform", "anchor": "stretch", "size": [0, 0]}]}]}
  ]},
  {"name": "Loose", "components": [{"type": "RectTransform"}]}
]})";

// Expected boxes as {min, max} with y growing upwards. For Canvas/Corner at scale 2/3 the right
// edge is 1280 - 20 * 2/3 = 1266.667 and the left edge lies 200 * 2/3 = 133.333 before it.
struct LayoutCase {
    const char* path;
    Rect at1280x720;  // pixels
    Rect at2560x1080; // pixels
};

// s = 2/3 at 1280x720; s = sqrt(4/3) = 1.1547 at 2560x1080 (the canvas is 2217 x 935 there).
const LayoutCase kLayout[] = {
    {"Canvas/Corner",
     {{1133.333f, 640}, {1266.667f, 706.667f}},
     {{2305.966f, 941.436f}, {2536.906f, 1056.906f}}},
    {"Canvas/Bottom",
     {{506.667f, 20}, {773.333f, 73.333f}},
     {{1049.060f, 34.641f}, {1510.940f, 127.017f}}},
    {"Canvas/Fill",
     {{13.333f, 13.333f}, {1266.667f, 706.667f}},
     {{23.094f, 23.094f}, {2536.906f, 1056.906f}}},
    {"Canvas/Fill/Child",
     {{20, 343.333f}, {53.333f, 376.667f}},
     {{34.641f, 511.132f}, {92.376f, 568.868f}}},
    {"Canvas/Plain/Through", {{0, 0}, {1280, 720}}, {{0, 0}, {2560, 1080}}},
};

class CanvasLayout : public UiFixture {
protected:
    // Goes from the element's frame in canvas units to pixels through the canvas it belongs to. A
    // missing component or frame is recorded as a failure and gives an empty Rect, so the
    // remaining rows of a table still run.
    Rect pixelRect(const std::string& path) {
        auto* rt = component<RectTransform>(path);
        EXPECT_TRUE(rt) << path;
        auto frame = rt ? rt->canvasFrame() : std::nullopt;
        EXPECT_TRUE(frame) << path;
        return frame ? rt->canvas()->canvasToScreen(frame->rect()) : Rect{};
    }
    // The tolerance of 0.01 pixel covers the expected values, which are rounded to three decimals.
    // `what` names the box in the failure message.
    static void expectRect(const Rect& got, const Rect& want, const std::string& what) {
        EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
        EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
        EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
        EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
    }
};

TEST_F(CanvasLayout, BoxesKeepTheirAnchorsAndMarginsAsTheScreenChangesShape) {
    loadScene(kLayoutScene);
    // The scene is loaded once and no step follows either change of size, so the boxes must
    // already answer for the new screen when they are asked.
    Application::setScreenSize(1280, 720);
    for (auto& c : kLayout)
        expectRect(pixelRect(c.path), c.at1280x720, std::string(c.path) + " at 1280x720");
    Application::setScreenSize(2560, 1080);
    for (auto& c : kLayout)
        expectRect(pixelRect(c.path), c.at2560x1080, std::string(c.path) + " at 2560x1080");
}

TEST_F(CanvasLayout, AnElementOutsideEveryCanvasHasNoBox) {
    loadScene(kLayoutScene);
    EXPECT_FALSE(component<RectTransform>("Loose")->canvasFrame());
}

// With the pivot at its lower-left corner, Big keeps (960, 540) and grows to 200 x 200. Inner is
// (10, 10)-(90, 90) inside Big before scaling, so its margins double too and it starts at 960 + 2
// * 10 = 980. Small names no pivot and shrinks about its centre.
TEST_F(CanvasLayout, ScaleGrowsABoxAndItsChildrenAboutThePivot) {
    Application::setScreenSize(1920, 1080);
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Big", "scale": 2, "components": [
        {"type": "RectTransform", "anchor": "center", "pivot": [0, 0], "size": [100, 100]}],
       "children": [{"name": "Inner", "components": [
          {"type": "RectTransform", "anchor": "stretch", "size": [-20, -20]}]}]},
      {"name": "Small", "scale": 0.5, "components": [
        {"type": "RectTransform", "anchor": "center", "size": [100, 100]}]}]}]})");
    expectRect(pixelRect("Canvas/Big"), {{960, 540}, {1160, 740}}, "Big");
    expectRect(pixelRect("Canvas/Big/Inner"), {{980, 560}, {1140, 720}}, "Inner");
    expectRect(pixelRect("Canvas/Small"), {{935, 515}, {985, 565}}, "Small");
}

TEST_F(CanvasLayout, MovingTheObjectMovesItsBox) {
    Application::setScreenSize(1920, 1080);
    loadScene(kLayoutScene);
    auto* corner = component<RectTransform>("Canvas/Corner");
    // The move adds to the position from the scene: -20 - 100 = -120 and -20 - 50 = -70. The
    // top-right corner of the box is then (1920 - 120, 1080 - 70) = (1800, 1010).
    corner->transform().translate({-100, -50});
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{-120, -70}));
    expectRect(pixelRect("Canvas/Corner"), {{1600, 910}, {1800, 1010}}, "moved corner");
}

// The group places its children itself: A asks to stretch and B has its pivot in a corner, yet
// both keep their sizes and are centred at x = 150 in the 300-wide column.
TEST_F(CanvasLayout, ALayoutGroupStacksActiveChildrenInSiblingOrderAndFitsThem) {
    Application::setScreenSize(1920, 1080);
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Column", "components": [
        {"type": "RectTransform", "anchor": "top-left", "pivot": [0, 1], "size": [300, 0]},
        {"type": "UiLayoutGroup", "direction": "vertical", "spacing": 10, "padding": 20}],
       "children": [
        {"name": "A", "components": [{"type": "RectTransform", "anchor": "stretch", "size": [100, 50]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "size": [100, 500]}]},
        {"name": "B", "components": [{"type": "RectTransform", "pivot": [0, 0], "size": [200, 80]}]},
        {"name": "C", "scale": 0.5, "components": [{"type": "RectTransform", "size": [100, 100]}]}]}]}]})");
    // The boxes are read after a step, which gives the group a frame to arrange its children and
    // set its own height.
    step();
    // The column hangs from the top-left corner (0, 1080); its children go down from 20 below it.
    expectRect(pixelRect("Canvas/Column/A"), {{100, 1010}, {200, 1060}}, "A, centred across");
    expectRect(pixelRect("Canvas/Column/B"), {{50, 920}, {250, 1000}}, "B, after the spacing");
    expectRect(pixelRect("Canvas/Column/C"), {{125, 860}, {175, 910}}, "C, at its scaled size");
    EXPECT_EQ(component<RectTransform>("Canvas/Column")->size,
              (Vec2{300, 20 + 50 + 10 + 80 + 10 + 50 + 20}));
    // The shown child is 500 high and brings one more spacing of 10, so B moves down by 510, from
    // 920 to 410.
    object("Canvas/Column/Hidden")->setActive(true);
    step();
    expectRect(pixelRect("Canvas/Column/B"), {{50, 410}, {250, 490}}, "B, below the shown child");
}

TEST_F(CanvasLayout, BadAnchorsAreLoadErrorsNamingTheProblem) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("anchor": "middle-ish")", "unknown anchor preset"},
        {R"("anchor": [1.5, 0])", "0..1"},
        {R"("anchor": [[0.8, 0], [0.2, 1]])", "min must not exceed max"},
    };
    for (auto& [field, message] : cases) {
        std::string scene =
            std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Bad", "components": [{"type": "RectTransform", )") +
            field + "}]}]}]}";
        // Cleared for each row, so that a message left by an earlier row cannot satisfy this one.
        log.clear();
        // The operation is judged after update(), which gives the scene manager its turn to carry
        // out the load.
        auto op = runtime().scenes().loadSceneFromText("Bad", scene);
        runtime().scenes().update();
        EXPECT_TRUE(op->failed()) << field;
        EXPECT_GE(log.countContaining(message), 1u) << field;
    }
}

} // namespace
} // namespace wm::test
