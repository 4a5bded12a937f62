// Draw order: sorting layer, then order in layer, then the farther z first, then creation order.

#include "platform/render/renderer.h"
#include "platform/render/sorting_layers.h"
#include "render/render_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Checks which of two overlapping sprites ends up on top, and how the list of sorting layers is
// loaded. Each parameter adds fields to a red and a green sprite at the origin, and the test
// compares both the pixel there and the draw order kept by the render system. Further tests cover
// depth, the warning for an unknown layer and a change of order between frames. The last one works
// on a SortingLayers object of its own, without a scene.
struct Pair {
    const char* name;
    const char* red;   // extra fields and transform of the red sprite
    const char* green; // ... of the green one, created second
    Rgba top;
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.name;
}

class SortingOrder : public RenderFixture, public ::testing::WithParamInterface<Pair> {};

// The extra text goes straight after the sprite field, so it must be empty or start with a comma.
// Doubled braces are how fmt writes a single one.
std::string sprite(const char* name, const char* colour, const char* extra) {
    return fmt::format(R"({{"name": "{}", "components": [{{"type": "SpriteRenderer",
        "sprite": "test/{}" {}}}]}})",
                       name, colour, extra);
}

TEST_P(SortingOrder, DecidesWhichSpriteIsOnTop) {
    auto p = GetParam();
    // Red comes first in the scene, so it is created first and loses a full tie.
    loadWithCamera(sprite("Red", "red", p.red) + ", " + sprite("Green", "green", p.green));
    step();
    EXPECT_EQ(at({0, 0}), p.top) << p.name;
    ASSERT_EQ(render().lastDrawOrder().size(), 2u);
    // Sprites are drawn from back to front, so the last id is the one on top. The ids belong to
    // the renderer components, not to their objects.
    InstanceId last = render().lastDrawOrder().back();
    GameObject* topObject = p.top == kRed ? object("Red") : object("Green");
    EXPECT_EQ(last, topObject->components()[0]->instanceId()) << p.name;
}

// Every case after the first expects red, the sprite that the creation order would put behind, so
// a rule that is ignored shows up as green. For example, Background with order 60 still goes
// behind Default with order 0, because the layer is compared before the order. "Nowhere" counts as
// Default, and there order 1 beats order 0.
INSTANTIATE_TEST_SUITE_P(
    Sorting, SortingOrder,
    ::testing::Values(Pair{"later creation wins a full tie", "", "", kGreen},
                      Pair{"higher order wins", R"(, "sortingOrder": 2)", R"(, "sortingOrder": 1)",
                           kRed},
                      Pair{"negative order goes behind", R"(, "sortingOrder": 0)",
                           R"(, "sortingOrder": -21)", kRed},
                      Pair{"a later layer wins over any order", R"(, "sortingLayer": "Foreground")",
                           R"(, "sortingLayer": "Default", "sortingOrder": 100)", kRed},
                      Pair{"background is behind default", R"(, "sortingLayer": "Default")",
                           R"(, "sortingLayer": "Background", "sortingOrder": 60)", kRed},
                      Pair{"an unknown layer sorts as Default",
                           R"(, "sortingLayer": "Nowhere", "sortingOrder": 1)",
                           R"(, "sortingLayer": "Default")", kRed}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "higher order wins"
        // becomes "higher_order_wins". The cast matters because isalnum is undefined for negative
        // char values.
        std::string n = info.param.name;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Near is created first, so by creation order alone Far would cover it. At z = -1 against 2 it is
// on top; moved to z = 3 it is the farther one and green covers it.
TEST_F(RenderFixture, ZBreaksTiesTheNearerOneOnTop) {
    loadWithCamera(
        R"({"name": "Near", "position": [0, 0, -1], "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]},
        {"name": "Far", "position": [0, 0, 2], "components": [{"type": "SpriteRenderer", "sprite": "test/green"}]})");
    step();
    EXPECT_EQ(at({0, 0}), kRed);
    object("Near")->transform().setPosition({0, 0, 3});
    step();
    EXPECT_EQ(at({0, 0}), kGreen);
}

TEST_F(RenderFixture, AnUnknownSortingLayerWarnsOnceNotEveryFrame) {
    loadWithCamera(
        R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "test/red", "sortingLayer": "Clouds"}]})");
    // The layer is looked up for a sprite that is drawn in five frames, yet one message is
    // allowed.
    step(5);
    EXPECT_EQ(log.countContaining("unknown sorting layer 'Clouds'"), 1u);
}

TEST_F(RenderFixture, ChangingTheOrderAtRunTimeReordersTheNextFrame) {
    loadWithCamera(sprite("Red", "red", R"(, "sortingOrder": 60)") + ", " +
                   sprite("Green", "green", R"(, "sortingOrder": 0)"));
    step();
    EXPECT_EQ(at({0, 0}), kRed);
    object("Red")->getComponent<Renderer>()->sortingOrder = -1;
    step();
    EXPECT_EQ(at({0, 0}), kGreen);
}

TEST(SortingLayers, ProjectDataReplacesTheListAndABrokenFileKeepsIt) {
    TempDir dir;
    LogCapture log;
    SortingLayers layers;
    EXPECT_LT(layers.indexOf("Background"), layers.indexOf("Default"));
    EXPECT_LT(layers.indexOf("Foreground"), layers.indexOf("UI"));

    dir.write("good.json", R"({"sortingLayers": ["Sky", "Default", "Front"]})");
    layers.load(dir.path() / "good.json");
    EXPECT_EQ(layers.names(), (std::vector<std::string>{"Sky", "Default", "Front"}));
    EXPECT_EQ(layers.indexOf("Front"), 2);

    // The 3 is not a string, so the whole file is refused, not just that entry. The three names
    // from good.json stay.
    dir.write("broken.json", R"({"sortingLayers": ["Sky", 3]})");
    layers.load(dir.path() / "broken.json");
    EXPECT_EQ(layers.names().size(), 3u);
    EXPECT_EQ(log.countContaining("broken.json"), 1u);

    dir.write("nodefault.json", R"({"sortingLayers": ["Back", "Front"]})");
    layers.load(dir.path() / "nodefault.json");
    // A list that leaves out Default gets it at the front, so sprites that name no layer still
    // have a place.
    EXPECT_EQ(layers.names().front(), "Default") << "Default always exists";

    layers.load(dir.path() / "missing.json");
    // The one warning counted is that of broken.json: neither the absent file nor the list without
    // Default adds another.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "no file is not an error";
}

} // namespace
} // namespace wm::test
