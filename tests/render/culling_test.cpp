// Culling: what lies wholly outside the camera's view is not drawn; whatever reaches into it is,
// turned corners and mesh points included.

#include "platform/render/mesh_renderer.h"
#include "render/render_fixture.h"

#include <algorithm>
#include <fmt/format.h>

namespace wm::test {
namespace {

struct Placement {
    const char* name;
    // JSON text, pasted unchanged into the scene.
    const char* at; // position
    float turn;     // degrees
    bool drawn;
};

// GoogleTest finds this through the namespace of Placement and prints the case by its name;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class Culling : public RenderFixture, public ::testing::WithParamInterface<Placement> {
protected:
    // Looks up the object's first component in the order of the last drawn frame, so the renderer
    // must come first in its list and a step must follow each change.
    bool drawn(const char* name) {
        auto id = object(name)->components()[0]->instanceId();
        auto& order = render().lastDrawOrder();
        return std::find(order.begin(), order.end(), id) != order.end();
    }
};

// The view is 17.8 by 10 units around the origin; the squares are 1 unit (2 units scaled).
TEST_P(Culling, DrawsOnlyWhatReachesIntoTheView) {
    auto p = GetParam();
    // Doubled braces are literal ones for fmt; the two single pairs take the position and the
    // turn.
    loadWithCamera(fmt::format(R"({{"name": "S", "position": {}, "rotation": {}, "scale": [2, 2],
        "components": [{{"type": "SpriteRenderer", "sprite": "test/red"}}]}})",
                               p.at, p.turn));
    step();
    EXPECT_EQ(drawn("S"), p.drawn) << p.name;
}

// The top edge is at y = 5 and a square reaches 1 unit from its centre: 5.9 - 1 = 4.9 is inside,
// 6.1 - 1 = 5.1 is not. Turned by 45 degrees it reaches about 1.41, so 6.3 - 1.41 = 4.89 is
// inside, though unturned it would end at 5.3.
INSTANTIATE_TEST_SUITE_P(
    Placements, Culling,
    ::testing::Values(Placement{"in the middle", "[0, 0, 0]", 0, true},
                      Placement{"far to the right", "[40, 0, 0]", 0, false},
                      Placement{"just over the top edge", "[0, 5.9, 0]", 0, true},
                      Placement{"just beyond the top edge", "[0, 6.1, 0]", 0, false},
                      Placement{"a turned corner reaches in", "[0, 6.3, 0]", 45, true},
                      Placement{"below the bottom", "[0, -8, 0]", 45, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names allow only letters, digits and underscores, so "in the middle" becomes
        // in_the_middle.
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(Culling, AMeshIsCulledByItsPointsNotItsObject) {
    loadWithCamera(R"({"name": "M", "position": [40, 0, 0],
        "components": [{"type": "MeshRenderer", "sprite": "test/green"}]})");
    auto* mesh = object("M")->getComponent<MeshRenderer>();
    step();
    EXPECT_FALSE(drawn("M")) << "its plain sprite stands outside the view";
    // The points are not moved by the object's position of 40: this triangle covers (0, -0.5),
    // which is then drawn green.
    ASSERT_TRUE(
        mesh->setMesh({{{-1, -1}, {0, 0}}, {{1, -1}, {1, 0}}, {{0, 1}, {0.5f, 1}}}, {0, 1, 2}));
    step();
    EXPECT_TRUE(drawn("M")) << "its points lie around the origin";
    EXPECT_EQ(at({0, -0.5f}), kGreen);
    // Moves the points to x = 30..32, past the right edge at 8.9, so the bounds must follow each
    // new mesh.
    ASSERT_TRUE(
        mesh->setMesh({{{30, -1}, {0, 0}}, {{32, -1}, {1, 0}}, {{31, 1}, {0.5f, 1}}}, {0, 1, 2}));
    step();
    EXPECT_FALSE(drawn("M"));
    EXPECT_EQ(at({0, -0.5f}), kSky);
}

} // namespace
} // namespace wm::test
