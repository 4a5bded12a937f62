// The painting corner: the bucket's palette and the thrown brush, the trail that stays for the
// stroke, the spectator a long stroke calls and the wipe three seconds later, and the surface
// that takes dots under a swiping finger.

#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "world/painting/color_key.h"
#include "world/painting/paint_brush_controller.h"
#include "world/painting/paint_bucket_controller.h"
#include "world/painting/paint_spectator_dispatcher.h"
#include "world/painting/paintable.h"
#include "world/world_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Drives a bucket, a brush, a stage with two spectators and a paintable wall through simulated
// touches, and reads back trail, sprite, physics, sound and log state. Most painting tests run in
// a fixed order: build the world, throw the brush by tapping the bucket, then drag from the
// screen's middle, where the throw helper parks the brush. The throwing tap also moves the palette
// on, so with the default palette a first stroke is yellow, not red. Waits between the steps are
// tuned to the lift allowance, the countdown and the animations, so a changed duration in the
// controllers shifts them. The wall tests use a world of their own and share only the base
// fixture.
constexpr Color kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Builds one spectator at height 2. The nested child names form the path by which a test later
// finds the hearts, and playOnAwake is false so that a playing particle system proves the
// appearance started it. Braces are doubled because fmt::format turns each pair into a single JSON
// brace.
std::string spectator(const std::string& name, float x) {
    return fmt::format(
        R"({{"name": "{}", "position": [{}, 2], "components": [{{"type": "PaintSpectatorsController"}}],
        "children": [{{"name": "Main", "children": [{{"name": "Hearts", "children": [
          {{"name": "Particle System", "components": [{{"type": "ParticleSystem", "playOnAwake": false}}]}}]}}]}}]}})",
        name, x);
}

class PaintingTest : public WorldFixture {
protected:
    // A bucket of `palette` (JSON list), the brush, the stage with a red and a yellow spectator
    // (no blue one) and its background.
    void build(const std::string& palette = "[[1, 0, 0, 1], [1, 1, 0, 1], [0, 0, 1, 1]]") {
        // Only the bucket's text goes through fmt::format, for the palette, so only there are the
        // braces doubled. Spectators and Colors correspond by position: index 1 is yellow in both.
        // The bucket's default palette has a third colour, blue, which the stage does not list,
        // and one test relies on that gap.
        loadWorld({
            fmt::format(R"({{"name": "PaintBucket", "position": [-5, -2], "components": [
                {{"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1.2]}},
                {{"type": "PaintBucketController", "Colors": {}, "Brush": "PaintBrush"}}],
              "children": [{{"name": "paint_bucket_colors", "components": [{{"type": "SpriteRenderer"}}]}},
                           {{"name": "paint_brush_small"}}]}})",
                        palette),
            R"({"name": "PaintBrush", "components": [
                {"type": "SpriteRenderer"},
                {"type": "Rigidbody2D", "gravityScale": 0},
                {"type": "BoxCollider2D", "size": [0.8, 0.8]},
                {"type": "TrailRenderer", "time": 2, "minVertexDistance": 0.05},
                {"type": "SwipeController"},
                {"type": "PaintBrushController", "EnableDynamicRigidBody": true, "OnClickSound": "Sounds/boing_1"}]})",
            spectator("SpectatorRed", -2),
            spectator("SpectatorYellow", 2),
            R"({"name": "Background", "components": [{"type": "SpriteRenderer"}]})",
            R"({"name": "Stage", "components": [{"type": "PaintSpectatorDispatcher",
                "Spectators": ["SpectatorRed", "SpectatorYellow"],
                "Colors": [[1, 0, 0, 1], [1, 1, 0, 1]],
                "GraidentBackground": "Background", "AppearSound": "Sounds/chime_1"}]})",
        });
        step();
    }
    PaintBucketController& bucket() { return *get<PaintBucketController>("PaintBucket"); }
    PaintSpectatorDispatcher& stage() { return *get<PaintSpectatorDispatcher>("Stage"); }
    TrailRenderer& trail() { return *get<TrailRenderer>("PaintBrush"); }
    // Throws the brush and lets it come to rest at the middle of the screen.
    void throwBrush() {
        // The tap lands on the bucket's position from the JSON. It throws the brush and also
        // selects the next colour, so it takes the default palette from index 0 to 1.
        tapWorld({-5, -2});
        settle(0.3);
        auto* body = get<Rigidbody2D>("PaintBrush");
        // Stopping the body before moving it leaves the brush at rest; with a gravityScale of 0
        // nothing pulls it away again. Without this the drag in paint, which starts at the origin,
        // could miss the brush.
        body->setVelocity({0, 0});
        body->setPosition({0, 0});
        step();
    }
    // Takes world points and drags through their pixels. The brush must already lie at the origin,
    // so throwBrush has to come first.
    void paint(const std::vector<Vec2>& world) {
        std::vector<Vec2> path;
        for (auto w : world)
            path.push_back(pixelOf(w));
        drag(pixelOf(Vec2{0, 0}), path);
        settle(0.3); // the lift counts once the swipe-break allowance has passed
    }
    // A stroke from the middle, back and forth across `passes` times (about 864 px each).
    void paintPasses(int passes) {
        // The lead-in runs from the middle to x = -6 in half-unit steps. Even passes then go right
        // to 6 and odd ones back to -6. One pass makes 6 + 12 = 18 units, about 1296 px at 72 px a
        // unit; five make 6 + 60 = 66 units, about 4752 px. The tests rely on these totals falling
        // on either side of the three-screen-width limit.
        std::vector<Vec2> world;
        for (int i = 1; i <= 12; ++i)
            world.push_back({-i * 0.5f, 0});
        for (int p = 0; p < passes; ++p)
            for (int i = 1; i <= 24; ++i)
                world.push_back({(p % 2 == 0 ? -6 + i * 0.5f : 6 - i * 0.5f), 0});
        paint(world);
    }
};

// One row: the palette as JSON, the number of bucket taps, and the index and colour expected after
// them.
struct PaletteCase {
    const char* palette;
    int taps;
    int index;
    Color color;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaletteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << c.palette << " after " << c.taps << " taps";
}

// WithParamInterface adds only the parameter, because PaintingTest already brings the GoogleTest
// base class; TestWithParam would bring in a second one.
class BucketPaletteTest : public PaintingTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(BucketPaletteTest, EachTapMovesOnToTheNextColourAndWraps) {
    auto c = GetParam();
    build(c.palette);
    for (int i = 0; i < c.taps; ++i) {
        tapWorld({-5, -2});
        settle(0.1);
    }
    EXPECT_EQ(bucket().colorIndex(), c.index);
    Color now = bucket().CurrentColor();
    // Comparing keys instead of floats checks the colours at eight bits a channel, so tiny float
    // differences do not matter.
    EXPECT_EQ(ColorKey::Of(now), ColorKey::Of(c.color));
    EXPECT_EQ(ColorKey::Of(get<SpriteRenderer>("PaintBucket/paint_bucket_colors")->color),
              ColorKey::Of(c.color))
        << "the paint in the bucket shows the colour";
}

// Four taps on three colours end at 4 mod 3 = 1, yellow. A single colour comes back to index 0 on
// each tap. An empty palette must stay at index 0 and give white, which covers the case where a
// plain modulo would divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Palettes, BucketPaletteTest,
    ::testing::Values(PaletteCase{"[[1, 0, 0, 1], [1, 1, 0, 1], [0, 0, 1, 1]]", 0, 0, kRed},
                      PaletteCase{"[[1, 0, 0, 1], [1, 1, 0, 1], [0, 0, 1, 1]]", 2, 2, kBlue},
                      PaletteCase{"[[1, 0, 0, 1], [1, 1, 0, 1], [0, 0, 1, 1]]", 4, 1, kYellow},
                      PaletteCase{"[[0, 0, 1, 1]]", 3, 0, kBlue},
                      PaletteCase{"[]", 2, 0, Color::white()}));

TEST_F(PaintingTest, TheFirstTapThrowsTheBrushOutWithTheSecondColour) {
    build();
    EXPECT_FALSE(object("PaintBrush")->activeSelf()) << "the brush waits in the bucket";
    tapWorld({-5, -2});
    settle(0.2);
    // Asserted rather than expected, since the checks below read the state of a thrown brush.
    ASSERT_TRUE(object("PaintBrush")->activeSelf());
    EXPECT_FALSE(object("PaintBucket/paint_brush_small")->activeSelf());
    EXPECT_EQ(ColorKey::Of(get<PaintBrushController>("PaintBrush")->Color), ColorKey::Of(kYellow));
    EXPECT_EQ(ColorKey::Of(trail().startColor), ColorKey::Of(kYellow));
    EXPECT_GT(get<Rigidbody2D>("PaintBrush")->velocity().y, 1) << "thrown upwards";
    EXPECT_EQ(playsOf("Sounds/boing_1"), 1);
}

TEST_F(PaintingTest, TappingTheBucketRecoloursTheWholeTrailAndTellsListeners) {
    build();
    std::vector<std::string> heard;
    // Subscribed after build and before the throw, so the list holds the throwing tap's yellow
    // first and the later tap's blue second, with nothing for the initial colour.
    bucket().ColorChanged.subscribe(
        [&](PaintBucketController&, Color c) { heard.push_back(ColorKey::Of(c)); });
    throwBrush();
    paint({{-1, 0}, {-2, 0}, {-3, 0}});
    tapWorld({-5, -2});
    EXPECT_EQ(ColorKey::Of(trail().startColor), ColorKey::Of(kBlue));
    EXPECT_EQ(ColorKey::Of(trail().endColor), ColorKey::Of(kBlue));
    EXPECT_EQ(heard, (std::vector<std::string>{"FFFF00FF", "0000FFFF"}));
}

TEST_F(PaintingTest, APaintedTrailStaysWhilePaintingAndIsWipedThreeSecondsAfterTheStroke) {
    build();
    throwBrush();
    paintPasses(1); // far below three screen widths
    std::size_t points = trail().pointCount();
    EXPECT_GT(points, 20u);
    // The JSON gives the trail a time of 2 seconds. Painting has to raise it, or points would age
    // out during the 2.7 second wait below and the count would drop before the wipe.
    EXPECT_GT(trail().time, 9999) << "the stroke outlives the trail's own time";
    // With the 0.3 seconds already spent in paint, this reaches 3.0 seconds after the finger
    // lifted. The countdown starts only once the allowance has passed, so the wipe is still due;
    // the further 0.5 seconds carries the test past it.
    stepSeconds(2.7);
    EXPECT_EQ(trail().pointCount(), points) << "still there just before the wipe";
    EXPECT_FALSE(object("SpectatorRed")->activeSelf());
    EXPECT_FALSE(object("SpectatorYellow")->activeSelf()) << "a short stroke calls no one";
    stepSeconds(0.5);
    EXPECT_EQ(trail().pointCount(), 0u);
    EXPECT_TRUE(stage().cleaned());
}

TEST_F(PaintingTest, AStrokeLongerThanThreeScreenWidthsCallsTheSpectatorOfTheColour) {
    build();
    throwBrush(); // yellow
    paintPasses(5);
    settle(0.6); // the appear animation's half second
    ASSERT_TRUE(object("SpectatorYellow")->activeSelf());
    EXPECT_FALSE(object("SpectatorRed")->activeSelf());
    EXPECT_TRUE(object("Background")->activeSelf());
    EXPECT_EQ(ColorKey::Of(get<SpriteRenderer>("Background")->color), ColorKey::Of(kYellow));
    // The spectator's JSON turns playOnAwake off, so this holds only if the appearance started the
    // particles.
    EXPECT_TRUE(get<ParticleSystem>("SpectatorYellow/Main/Hearts/Particle System")->isPlaying())
        << "hearts";
    EXPECT_EQ(playsOf("Sounds/chime_1"), 1);
    stepSeconds(4.5); // the appear sound, the 3 s countdown and the 0.6 s leave
    EXPECT_EQ(trail().pointCount(), 0u);
    EXPECT_FALSE(object("SpectatorYellow")->activeSelf());
    EXPECT_FALSE(object("Background")->activeSelf());
}

TEST_F(PaintingTest, ANewStrokeStopsTheCountdown) {
    build();
    throwBrush();
    paintPasses(1);
    stepSeconds(2);
    // The position is read back because the stroke has carried the brush away from the origin, and
    // the touch must land on it.
    Vec2 brush = object("PaintBrush")->transform().position().xy();
    input().touchDown(0, pixelOf(brush));
    step();
    // Two seconds before the touch and two during it exceed the three second countdown, so points
    // remaining here show that the touch stopped it. The lift then starts a full new countdown,
    // which the 3.2 second wait outlasts.
    stepSeconds(2); // the finger rests on the brush
    EXPECT_GT(trail().pointCount(), 0u);
    input().touchUp(0, pixelOf(brush));
    stepSeconds(3.2);
    EXPECT_EQ(trail().pointCount(), 0u);
}

TEST_F(PaintingTest, AColourWithoutASpectatorWarnsAndShowsNoBackground) {
    build();
    throwBrush();
    tapWorld({-5, -2}); // blue: nobody stands for it
    paintPasses(5);
    settle(0.6);
    // Exactly one warning is expected for the whole stroke, however far past the limit it runs.
    EXPECT_EQ(log.countContaining("Missing spectator for color: RGBA(0.000, 0.000, 1.000, 1.000)"),
              1u);
    EXPECT_FALSE(object("Background")->activeSelf());
    EXPECT_FALSE(object("SpectatorRed")->activeSelf());
    EXPECT_FALSE(object("SpectatorYellow")->activeSelf());
    stepSeconds(3.2);
    EXPECT_EQ(trail().pointCount(), 0u) << "wiped all the same";
}

TEST_F(PaintingTest, ATapOnTheBrushMakesItHopWithItsSound) {
    build();
    throwBrush();
    // The throw has already played this sound, so the test compares with the count before the tap.
    int before = playsOf("Sounds/boing_1");
    tapWorld({0, 0});
    EXPECT_EQ(playsOf("Sounds/boing_1"), before + 1);
    settle(0.1);
    auto* body = get<Rigidbody2D>("PaintBrush");
    // Height and upward speed are added so that the check accepts a brush that has risen as well
    // as one still gaining height from y = 0.
    EXPECT_GT(body->position().y + body->velocity().y, 0.01f) << "it moves up";
}

struct KeyCase {
    Color color;
    const char* key;
};

class ColorKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColorKeyTest, AColourIsKeyedByItsUpperCaseRgbaHex) {
    EXPECT_EQ(ColorKey::Of(GetParam().color), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, ColorKeyTest,
                         ::testing::Values(KeyCase{{1, 0, 0, 1}, "FF0000FF"},
                                           KeyCase{{0.5f, 0.25f, 1, 0}, "8040FF00"},
                                           KeyCase{{0.2f, 0.6f, 0.8f, 1}, "3399CCFF"},
                                           KeyCase{{2, -1, 0.0039f, 1}, "FF0001FF"}));

class PaintableTest : public WorldFixture {
protected:
    // The dot template is registered before the wall that names it as its Brush is loaded. The
    // wall's collider covers x from -1 to 5 and y from -2 to 2, which decides which swipes count.
    void build(int maxDots) {
        addTemplate("TestDot",
                    R"({"name": "TestDot", "components": [{"type": "SpriteRenderer"}]})");
        loadWorld({fmt::format(R"({{"name": "Wall", "position": [2, 0], "components": [
            {{"type": "BoxCollider2D", "isTrigger": true, "size": [6, 4]}},
            {{"type": "Paintable", "Brush": "TestDot", "BrushColor": [0, 0.5, 1, 1],
              "BrushSortingOrder": 7, "BrushSize": 0.3, "MaxDots": {}}}]}})",
                               maxDots)});
        step();
    }
    Paintable& wall() { return *get<Paintable>("Wall"); }
};

TEST_F(PaintableTest, ASwipeOverTheSurfaceLeavesDotsInItsColourWhereTheFingerWent) {
    build(600);
    swipeWorld({0, 0}, {4, 1});
    // Has to stop the test on failure, because back() on an empty child list is undefined.
    ASSERT_GE(wall().dotCount(), 3u);
    auto& dots = object("Wall")->children();
    // Dots are added as children of the wall in order, so the last child is the newest and should
    // lie near the swipe's end.
    auto& last = dots.back();
    auto* renderer = last->getComponent<SpriteRenderer>();
    EXPECT_EQ(ColorKey::Of(renderer->color), "0080FFFF");
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_FLOAT_EQ(last->transform().localScale().x, 0.3f);
    Vec3 p = last->transform().position();
    EXPECT_NEAR(p.x, 4, 0.1f);
    EXPECT_NEAR(p.y, 1, 0.1f);
}

TEST_F(PaintableTest, ASwipeElsewhereLeavesNoDot) {
    build(600);
    // At y = 3 and x up to -3 the whole swipe stays outside the wall's collider.
    swipeWorld({-7, 3}, {-3, 3});
    EXPECT_EQ(wall().dotCount(), 0u);
}

TEST_F(PaintableTest, OverALongPlayTheSurfaceKeepsItsNewestDots) {
    build(10);
    swipeWorld({0, 0}, {4, 0});
    swipeWorld({0, 1}, {4, 1});
    // The lowest row is swiped last on purpose. Its dots are then the newest, and a lowest point
    // under -0.5 shows that the older rows gave way to them.
    swipeWorld({0, -1}, {4, -1});
    step();
    EXPECT_EQ(wall().dotCount(), 10u);
    std::size_t alive = 0;
    float lowest = 10;
    // A removed dot can still be listed among the children while marked destroyed, so only the
    // others are counted and measured.
    for (auto& d : object("Wall")->children())
        if (!d->isDestroyed()) {
            ++alive;
            lowest = std::min(lowest, d->transform().position().y);
        }
    EXPECT_EQ(alive, 10u);
    EXPECT_LT(lowest, -0.5f) << "the last swipe's dots stay";
}

} // namespace
} // namespace wm::test
