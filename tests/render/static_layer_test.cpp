// The static layer: still sprites at the back are drawn once and copied; a change shows at once
// and redraws the layer, and a moving sprite between still ones keeps its place in the order.

#include "platform/render/sprite_renderer.h"
#include "render/render_fixture.h"

#include <fmt/format.h>
#include <functional>

namespace wm::test {
namespace {

// Settles every sprite that is going to settle.
constexpr int kSettle = 12;

// Returns one scene object as JSON text without a trailing comma, so a caller joins several with
// ", ". The doubled braces are fmt's escape for literal ones. `at` is pasted in unquoted and must
// itself be a JSON array such as "[0, 0, 0]".
std::string sprite(const char* name, const char* colour, int order, const char* at,
                   float scale = 1) {
    return fmt::format(R"({{"name": "{}", "position": {}, "scale": [{}, {}],
        "components": [{{"type": "SpriteRenderer", "sprite": "test/{}", "sortingOrder": {}}}]}})",
                       name, at, scale, scale, colour, order);
}

// A white square over the whole view, behind everything.
std::string backdrop() {
    // Order -10 sorts below the orders 0 to 3 that the other sprites here use.
    return sprite("Backdrop", "white", -10, "[0, 0, 0]", 20);
}

class StaticLayer : public RenderFixture {
protected:
    // Both lookups are dereferenced unchecked, so the loaded scene must hold an object of that
    // name with a SpriteRenderer on it.
    SpriteRenderer& renderer(const char* name) {
        return *object(name)->getComponent<SpriteRenderer>();
    }
};

// One way to alter a settled backdrop. `apply` runs once, after the layer has been shown to hold
// still.
struct Change {
    const char* name;
    std::function<void(GameObject& backdrop)> apply;
    Rgba centre; // the pixel at the origin once changed
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class StaticLayerChange : public StaticLayer, public ::testing::WithParamInterface<Change> {};

// Takes the redraw count once the scene has settled, proves it stays put while nothing changes,
// then applies the change and checks the picture twice: drawn right after it, and again after
// another settling.
TEST_P(StaticLayerChange, ShowsAtOnceAndStaysOnceHeldAgain) {
    loadWithCamera(backdrop());
    step(kSettle);
    int drawn = render().staticLayerRedraws();
    ASSERT_GE(drawn, 1) << "a still backdrop over the view is held in the layer";
    step(kSettle);
    EXPECT_EQ(render().staticLayerRedraws(), drawn) << "nothing changed, nothing redrawn";
    EXPECT_EQ(at({0, 0}), kWhite);

    GetParam().apply(*object("Backdrop"));
    // A single step, so a stale layer copied for even one frame would fail the next check.
    step();
    EXPECT_EQ(at({0, 0}), GetParam().centre) << "the frame right after the change";
    step(kSettle);
    EXPECT_EQ(at({0, 0}), GetParam().centre) << "once the layer holds it again";
    // A second point far from the centre shows that the change reached the rest of the view too.
    EXPECT_EQ(at({-4, 2}), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticLayerChange,
    ::testing::Values(Change{"tint",
                             [](GameObject& o) {
                                 // The sprite is white, so a red tint comes out as pure red.
                                 o.getComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
                             },
                             kRed},
                      Change{"hidden", [](GameObject& o) { o.setActive(false); }, kSky},
                      Change{"moved away",
                             [](GameObject& o) {
                                 o.transform().setPosition({500, 0, 0});
                             },
                             kSky},
                      Change{"camera background",
                             [](GameObject& o) {
                                 // With the backdrop off, the clear colour is what shows at the
                                 // sampled points, so a layer still holding the old background
                                 // would give kSky instead of blue.
                                 o.setActive(false);
                                 Camera::main()->backgroundColor = {0, 0, 1, 1};
                             },
                             kBlue},
                      Change{"sprite swapped",
                             [](GameObject& o) {
                                 // Scale and order stay as they were, so the green sprite covers
                                 // the same points the white one did.
                                 o.getComponent<SpriteRenderer>()->sprite =
                                     AtlasLibrary::instance().sprite("test/green");
                             },
                             kGreen}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so "moved away"
        // becomes "moved_away".
        std::string n = info.param.name;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(StaticLayer, AMovingSpriteBetweenTwoStillOnesKeepsItsPlace) {
    // Red moves under still blue; still green stands apart from both.
    loadWithCamera(backdrop() + ", " + sprite("Red", "red", 1, "[0, 0, 0]", 2) + ", " +
                   sprite("Blue", "blue", 2, "[0.5, 0, 0]", 1) + ", " +
                   sprite("Green", "green", 3, "[-5, 3, 0]", 1));
    // The x position alternates between 0 and 0.01 for 24 steps, so red keeps changing for twice
    // the settling time while its neighbours stay still.
    for (int i = 0; i < kSettle * 2; ++i) {
        object("Red")->transform().setPosition({0.01f * float(i % 2), 0, 0});
        step();
    }
    EXPECT_GE(render().staticLayerRedraws(), 1);
    // Taking a sprite as one unit wide at scale 1, blue spans x 0 to 1 and red about -1 to 1. So
    // 0.5 lies where they overlap and -0.6 on red alone.
    EXPECT_EQ(at({0.5f, 0}), kBlue) << "blue stays over the moving red";
    EXPECT_EQ(at({-0.6f, 0}), kRed) << "red stays over the backdrop";
    EXPECT_EQ(at({-5, 3}), kGreen);
    EXPECT_EQ(at({3, -3}), kWhite);

    // Red moves off blue and over green: green, later in the order, stays on top.
    object("Red")->transform().setPosition({-5, 3, 0});
    step();
    EXPECT_EQ(at({-5, 3}), kGreen);
    // Red now spans x -6 to -4 and green -5.5 to -4.5, so -5.8 is red beside green.
    EXPECT_EQ(at({-5.8f, 3}), kRed);
    EXPECT_EQ(at({0.5f, 0}), kBlue);
    // Red's former place must show the backdrop again, with no trace of red left in the layer.
    EXPECT_EQ(at({-0.6f, 0}), kWhite);
}

TEST_F(StaticLayer, TheLayerLooksLikeDrawingEverySpriteAnew) {
    // Half-transparent tints over one another: the layer must blend them as the frame would.
    std::string scene = backdrop() + ", " + sprite("A", "red", 1, "[0, 0, 0]", 4) + ", " +
                        sprite("B", "green", 2, "[1, 1, 0]", 4);
    loadWithCamera(scene);
    // The tint's alpha makes the result depend on blending order and rounding, which opaque
    // sprites would hide.
    renderer("A").color = {1, 1, 1, 0.5f};
    renderer("B").color = {1, 1, 1, 0.3f};
    step();
    // Taken one step after the colours changed, well short of the settling time, to serve as the
    // reference picture.
    Image fresh = frame();
    step(kSettle);
    // Without a layer in use, the comparison would set two directly drawn frames against each
    // other and prove nothing.
    ASSERT_GE(render().staticLayerRedraws(), 1);
    Image held = frame();
    ASSERT_EQ(fresh.width(), held.width());
    // Counting the differing pixels gives one failure with a total instead of one message per
    // pixel.
    int differ = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            differ += fresh.pixel(x, y) == held.pixel(x, y) ? 0 : 1;
    EXPECT_EQ(differ, 0);
}

TEST_F(StaticLayer, ALayerTheDeviceLostIsDrawnAgain) {
    loadWithCamera(backdrop());
    step(kSettle);
    int drawn = render().staticLayerRedraws();
    ASSERT_GE(drawn, 1);
    // Nothing in the scene changes here, so the one extra redraw can come from nothing but the
    // lost layer, and it has to happen within the next step.
    backend_->forgetLayer();
    step();
    EXPECT_EQ(render().staticLayerRedraws(), drawn + 1);
    EXPECT_EQ(at({0, 0}), kWhite);
}

// The mask is 2 units wide and red 6, so red shows for x from -1 to 1. The point at 2.5 is inside
// red but outside the mask, and must show what the layer put there.
TEST_F(StaticLayer, AFrameWithAMaskedSpriteStartsFromTheLayer) {
    loadWithCamera(backdrop() + R"(,
        {"name": "Mask", "scale": [2, 2], "components": [{"type": "SpriteMask", "sprite": "test/white"}]},
        {"name": "Red", "scale": [6, 1], "components": [{"type": "SpriteRenderer", "sprite": "test/red",
          "maskInteraction": "VisibleInsideMask"}]})");
    step(kSettle);
    ASSERT_GE(render().staticLayerRedraws(), 1);
    EXPECT_EQ(at({0, 0}), kRed);
    EXPECT_EQ(at({2.5f, 0}), kWhite) << "the masked-off part shows the layer's backdrop";
    EXPECT_EQ(at({3, -3}), kWhite);
}

TEST_F(StaticLayer, AFewSmallSpritesAreNotWorthALayer) {
    loadWithCamera(sprite("Red", "red", 0, "[0, 0, 0]", 1));
    // The full settling time passes, so a count of 0 means the layer was declined and not merely
    // that it was too early for one.
    step(kSettle);
    EXPECT_EQ(render().staticLayerRedraws(), 0);
    EXPECT_EQ(at({0, 0}), kRed);
    EXPECT_EQ(at({3, 3}), kSky);
}

} // namespace
} // namespace wm::test
