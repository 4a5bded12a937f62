// What the canvas draws, read back from the offscreen back end: boxes, nine-sliced and
// proportional sprites, clipping by scroll views, canvas order, UI over the world, and texts
// whose pixels are made once and tinted when drawn.

#include "platform/camera/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace wm::test {
namespace {

constexpr Rgba kSky{150, 209, 245, 255}; // the clear colour without a camera
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Compares red, green and blue, each within the tolerance, and leaves alpha out: (253, 2, 0) still
// passes as red whatever its alpha.
bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgba c) {
    return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

// A box at `min` of `size` canvas units; the canvas is 960x540 at scale 1.
std::string box(const char* name, Vec2 min, Vec2 size, const std::string& more) {
    // Doubled braces come out as single ones in fmt. `more` holds further components and gets its
    // comma only when it is not empty, which keeps the list valid JSON. With anchor and pivot both
    // at the lower left, the position is the box's lower-left corner.
    return fmt::format(R"({{"name": "{}", "position": [{}, {}], "components": [
        {{"type": "RectTransform", "anchor": "bottom-left", "pivot": [0, 0], "size": [{}, {}]}}{}]}})",
                       name, min.x, min.y, size.x, size.y, more.empty() ? "" : ", " + more);
}

// `children` is a ready list of objects separated by commas, usually from box(). It may hold one
// or several.
std::string canvas(const std::string& children, int sortOrder = 0, const char* name = "Canvas") {
    return fmt::format(
        R"({{"name": "{}", "components": [{{"type": "Canvas", "referenceResolution": [960, 540],
        "sortOrder": {}}}], "children": [{}]}})",
        name, sortOrder, children);
}

class UiDrawing : public UiFixture {
protected:
    // The screen has the size of the canvas's reference resolution, so one canvas unit is one
    // pixel and the probes can use the same numbers as the boxes.
    UiDrawing() {
        Application::setScreenSize(960, 540);
        attachOffscreen();
    }
    // Takes the root objects as comma-separated JSON and wraps them into a whole scene.
    void load(const std::string& objects) { loadScene(R"({"objects": [)" + objects + "]}"); }

    // A 30x30 picture: 10-pixel red corners, green edges, a blue middle.
    static Sprite slicedSprite() {
        Image img(30, 30, {0, 0, 255, 255});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Columns 0-9 and 20-29 are side edges, and the same goes for rows. A pixel in
                // both is a corner, in one an edge, and in neither it keeps the blue the image
                // began with.
                bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
                if (edgeX && edgeY)
                    img.setPixel(x, y, {255, 0, 0, 255});
                else if (edgeX || edgeY)
                    img.setPixel(x, y, {0, 255, 0, 255});
            }
        return Sprite::wholeTexture(Texture::create(std::move(img), "slices"));
    }
    static Sprite solid(int w, int h, Rgba c) {
        return Sprite::wholeTexture(Texture::create(Image(w, h, c), "solid"));
    }
    // Columns of the box [x0, x1) that have a dark pixel in rows [y0, y1).
    static std::pair<int, int> inkColumns(const Image& img, int x0, int x1, int y0, int y1) {
        // Both stay -1 when no ink is found, so callers test the first value for >= 0. The last
        // column is included in the result.
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (pixelAt(img, x, y).r < 100) {
                    // Dark means red below 100: black text passes and the sky, with red at 150,
                    // does not. The text under test must therefore be dark. One such pixel settles
                    // a column, hence the break.
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

// The box covers (100, 100)-(300, 150). The probes lie within two pixels or so of its edges,
// inside and outside, so a box slightly too large or too small is noticed.
TEST_F(UiDrawing, AnImageWithoutASpriteFillsItsBoxWithItsColour) {
    load(canvas(box("Box", {100, 100}, {200, 50}, R"({"type": "UiImage", "color": [1, 0, 0]})")));
    Image img = drawFrame();
    EXPECT_TRUE(near(pixelAt(img, 101, 101), kRed));
    EXPECT_TRUE(near(pixelAt(img, 298, 148), kRed));
    EXPECT_TRUE(near(pixelAt(img, 302, 120), kSky)) << show(pixelAt(img, 302, 120));
    EXPECT_TRUE(near(pixelAt(img, 150, 152), kSky));
}

TEST_F(UiDrawing, NineSlicingKeepsTheCornersAndStretchesTheRest) {
    load(canvas(box("Panel", {100, 100}, {300, 150}, R"({"type": "UiImage", "border": 10})") + "," +
                box("Double", {500, 100}, {300, 150},
                    R"({"type": "UiImage", "border": 10, "borderScale": 2})")));
    // The sprites exist only in the test, so they are set after loading and not named in the
    // scene.
    component<UiImage>("Canvas/Panel")->sprite = slicedSprite();
    component<UiImage>("Canvas/Double")->sprite = slicedSprite();
    Image img = drawFrame();
    // A pixel, the colour it must have, and a name for the failure message.
    struct Probe {
        int x, y;
        Rgba want;
        const char* where;
    };
    // Panel has borders of 10 pixels, Double of 10 * 2 = 20. That is why 14 pixels in from the
    // left is already blue on Panel, while 15 pixels in is still border on Double and 25 is blue
    // again.
    const Probe probes[] = {
        {104, 104, kRed, "bottom-left corner"},
        {395, 245, kRed, "top-right corner"},
        {104, 245, kRed, "top-left corner"},
        {250, 104, kGreen, "bottom edge"},
        {104, 175, kGreen, "left edge"},
        {395, 175, kGreen, "right edge"},
        {250, 175, kBlue, "middle"},
        {114, 175, kBlue, "just inside the left edge"},
        {515, 115, kRed, "doubled corner"},
        {525, 175, kBlue, "inside the doubled edge"},
        {515, 175, kGreen, "doubled left edge"},
        {96, 175, kSky, "outside"},
    };
    for (auto& p : probes)
        EXPECT_TRUE(near(pixelAt(img, p.x, p.y), p.want))
            << p.where << ": " << show(pixelAt(img, p.x, p.y));
}

TEST_F(UiDrawing, PreserveAspectFitsTheSpriteInsideItsBox) {
    load(canvas(
        box("Flag", {100, 100}, {100, 100}, R"({"type": "UiImage", "preserveAspect": true})")));
    // A 40 x 20 sprite in a 100 x 100 box grows by 2.5 to 100 x 50 and is centred, so it covers y
    // from 125 to 175. The probe at 127 is just inside, those at 110 and 190 are in the spare
    // height.
    component<UiImage>("Canvas/Flag")->sprite = solid(40, 20, {255, 255, 0, 255});
    Image img = drawFrame();
    EXPECT_TRUE(near(pixelAt(img, 150, 150), {255, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(img, 102, 127), {255, 255, 0, 255})) << "full width";
    EXPECT_TRUE(near(pixelAt(img, 150, 110), kSky)) << "the box's spare height stays empty";
    EXPECT_TRUE(near(pixelAt(img, 150, 190), kSky));
}

TEST_F(UiDrawing, ScrollViewContentOutsideTheViewIsNotDrawn) {
    load(canvas(box("View", {100, 300}, {200, 100}, R"({"type": "UiScrollView"})")));
    // The view's child: a red box reaching past its right edge.
    auto* view = object("Canvas/View");
    auto content = GameObject::create("Content", view);
    auto* rt = content->addComponent<RectTransform>();
    rt->anchor = UiAnchors::point({0, 0});
    rt->pivot = {0, 0};
    rt->size = {200, 100};
    // The content starts 150 into the view and so covers x from 250 to 450, while the view ends at
    // 300. The probe at 280 is in both; the one at 320 is in the content alone and must show sky.
    rt->setAnchoredPosition({150, 0});
    content->addComponent<UiImage>()->color = {1, 0, 0, 1};
    component<UiScrollView>("Canvas/View")->content = rt;
    Image img = drawFrame();
    EXPECT_TRUE(near(pixelAt(img, 280, 350), kRed));
    EXPECT_TRUE(near(pixelAt(img, 320, 350), kSky)) << "clipped: " << show(pixelAt(img, 320, 350));
}

// Top is listed first, so drawing in scene order would leave red on top. Only sortOrder can make
// the first frame green, and lowering it below 0 must turn the next frame red.
TEST_F(UiDrawing, HigherCanvasesDrawOverLowerOnes) {
    load(canvas(box("Green", {0, 0}, {960, 540}, R"({"type": "UiImage", "color": [0, 1, 0]})"), 1,
                "Top") +
         "," +
         canvas(box("Red", {0, 0}, {960, 540}, R"({"type": "UiImage", "color": [1, 0, 0]})"), 0,
                "Bottom"));
    EXPECT_TRUE(near(pixelAt(drawFrame(), 480, 270), kGreen));
    component<Canvas>("Top")->sortOrder = -1;
    EXPECT_TRUE(near(pixelAt(drawFrame(), 480, 270), kRed));
}

// The ground lies behind both probes, but the UI box covers just the left half of the screen. Red
// on the left and blue on the right show that the UI comes after the world and does not wipe it.
TEST_F(UiDrawing, TheUiDrawsOverTheWorld) {
    load(canvas(box("Left", {0, 0}, {480, 540}, R"({"type": "UiImage", "color": [1, 0, 0]})")));
    auto cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->orthographicSize = 5;
    auto ground = GameObject::create("Ground");
    ground->addComponent<SpriteRenderer>()->sprite = Sprite::wholeTexture(
        Texture::create(Image(200, 100, {0, 0, 255, 255}), "ground"), 10); // 20 x 10 world units
    Image img = drawFrame();
    EXPECT_TRUE(near(pixelAt(img, 240, 270), kRed)) << show(pixelAt(img, 240, 270));
    EXPECT_TRUE(near(pixelAt(img, 720, 270), kBlue)) << show(pixelAt(img, 720, 270));
}

TEST_F(UiDrawing, TextIsDrawnInsideItsBoxWhereItsAlignmentSays) {
    load(canvas(
        box("Left", {100, 300}, {600, 80},
            R"({"type": "UiText", "text": "Moo", "color": [0, 0, 0], "fontSize": 48, "alignment": "left"})") +
        "," +
        box("Right", {100, 100}, {600, 80},
            R"({"type": "UiText", "text": "Moo", "color": [0, 0, 0], "fontSize": 48, "alignment": "right"})")));
    Image img = drawFrame();
    // Searches the full screen width and not just the box, so ink spilling out of either side
    // would be found. The two texts are told apart by their rows.
    auto [leftFirst, leftLast] = inkColumns(img, 0, 960, 300, 380);
    auto [rightFirst, rightLast] = inkColumns(img, 0, 960, 100, 180);
    // Must stop the test, because a first column of -1 would pass the "less than 110" check below.
    ASSERT_GE(leftFirst, 0) << "no ink for the left-aligned text";
    ASSERT_GE(rightFirst, 0) << "no ink for the right-aligned text";
    EXPECT_LT(leftFirst, 110);
    EXPECT_GT(leftLast, 150) << "a word, not a dot";
    // The box ends at x = 700, so the last ink has to lie within ten pixels of that edge without
    // going past it.
    EXPECT_GT(rightLast, 690);
    EXPECT_LE(rightLast, 700);
    EXPECT_NEAR(rightLast - rightFirst, leftLast - leftFirst, 2) << "the same word";
}

// rasterCount is the running total of times the pixels were made. Colour and the object's own
// scale must leave it alone; a new text and a new canvas scale must each add one.
TEST_F(UiDrawing, TextPixelsAreMadeOnceAndOnlyRemadeWhenTheTextOrScaleChanges) {
    load(canvas(box("Title", {100, 100}, {600, 80}, R"({"type": "UiText", "text": "Hello"})")));
    auto* title = component<UiText>("Canvas/Title");
    step(5);
    EXPECT_EQ(title->rasterCount(), 1);
    title->color = {1, 0, 0, 0.5f};
    step(3);
    EXPECT_EQ(title->rasterCount(), 1) << "a colour or fade is a tint";
    title->text = "Привет";
    step(3);
    EXPECT_EQ(title->rasterCount(), 2);
    title->transform().setLocalScale({1.2f, 1.2f});
    step(3);
    EXPECT_EQ(title->rasterCount(), 2) << "a pulsing label is not re-made each frame";
    // Doubling the screen against the 960 x 540 reference brings the canvas scale to 2, so a size
    // of 48 needs about 96 pixels.
    Application::setScreenSize(1920, 1080);
    step();
    EXPECT_EQ(title->rasterCount(), 3) << "a bigger screen gets sharper text";
    ASSERT_TRUE(title->texture());
    EXPECT_GT(title->texture()->height(), 60) << "48 reference pixels at scale 2";
}

TEST_F(UiDrawing, BestFitShrinksALongLabelIntoItsBox) {
    // The JSON object is left open on purpose: one box closes it after adding bestFit, the other
    // closes it straight away, so the two labels differ in nothing else.
    const char* label =
        R"({"type": "UiText", "text": "A very long label for a small button", "wrap": false, "fontSize": 48)";
    load(canvas(box("Fitted", {100, 100}, {300, 60}, std::string(label) + R"(, "bestFit": true})") +
                "," + box("Plain", {100, 300}, {300, 60}, std::string(label) + "}")));
    step();
    auto* fitted = component<UiText>("Canvas/Fitted");
    auto* plain = component<UiText>("Canvas/Plain");
    // Both textures are read below, so the test stops if either is missing.
    ASSERT_TRUE(fitted->texture() && plain->texture());
    // The plain label shows that the text really is too wide at its full size; otherwise the
    // fitted one would prove nothing.
    EXPECT_GT(plain->texture()->width(), 300);
    EXPECT_LE(fitted->texture()->width(), 300);
    EXPECT_GE(fitted->texture()->height(), 16 * 1.0) << "no smaller than minFontSize";
}

TEST_F(UiDrawing, TextInAMissingFontWarnsOnceAndShowsInTheDefaultFont) {
    load(canvas(
        box("Title", {100, 100}, {600, 80},
            R"({"type": "UiText", "text": "Hello", "font": "ComicMeadow", "color": [0, 0, 0]})")));
    Image img = drawFrame();
    // Five more frames after the drawn one give a repeated warning its chance to appear.
    step(5);
    EXPECT_EQ(log.countContaining("font 'ComicMeadow'"), 1u);
    // The text is black in the scene because inkColumns looks for dark pixels.
    EXPECT_GE(inkColumns(img, 100, 700, 100, 180).first, 0) << "the text still shows";
}

} // namespace
} // namespace wm::test
