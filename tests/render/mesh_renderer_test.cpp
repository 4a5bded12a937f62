// The soft body's mesh: the sprite drawn over triangles given in world units, replaced every
// frame; bad meshes are refused with one warning.

#include "platform/render/mesh_renderer.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// A square fan from (x0, y0) to (x1, y1) in world units: centre plus four corners.
std::vector<MeshVertex> square(float x0, float y0, float x1, float y1) {
    // Vertex 0 is the centre and the corners follow counterclockwise, the order fan() depends on.
    // UVs grow with position, so the whole sprite covers the square: for (-2, -1) to (1, 2) the
    // centre is (-0.5, 0.5) at UV (0.5, 0.5).
    return {{{(x0 + x1) / 2, (y0 + y1) / 2}, {0.5f, 0.5f}},
            {{x0, y0}, {0, 0}},
            {{x1, y0}, {1, 0}},
            {{x1, y1}, {1, 1}},
            {{x0, y1}, {0, 1}}};
}
// Four triangles share vertex 0, and the last wraps from corner 4 back to corner 1. It fits only
// the five vertices of square().
std::vector<int> fan() {
    return {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
}

class MeshRendererTest : public RenderFixture {
protected:
    MeshRenderer* mesh() { return object("Jelly")->getComponent<MeshRenderer>(); }
    // Jelly stands at (5, 3), away from the meshes the tests set near the origin, so a pixel tells
    // whether the quad or the mesh was drawn.
    void build(const char* sprite = "test/blue") {
        loadWithCamera(
            std::string(
                R"({"name": "Jelly", "position": [5, 3], "components": [{"type": "MeshRenderer", "sprite": ")") +
            sprite + R"("}]})");
    }
};

TEST_F(MeshRendererTest, WithoutAMeshTheSpriteStandsAtTheTransform) {
    build();
    step();
    EXPECT_EQ(at({5, 3}), kBlue);
    EXPECT_EQ(at({0, 0}), kSky);
}

TEST_F(MeshRendererTest, DrawsTheSpriteOverTheGivenTrianglesInWorldUnits) {
    build();
    step();
    ASSERT_TRUE(mesh()->setMesh(square(-2, -1, 1, 2), fan()));
    step();
    EXPECT_EQ(at({-1.8f, -0.8f}), kBlue);
    EXPECT_EQ(at({0.8f, 1.8f}), kBlue);
    // Just 0.3 past the right edge at x = 1.
    EXPECT_EQ(at({1.3f, 0}), kSky);
    EXPECT_EQ(at({5, 3}), kSky) << "the mesh replaces the quad at the transform";
    Rect b = mesh()->bounds();
    EXPECT_EQ(b.min, (Vec2{-2, -1}));
    EXPECT_EQ(b.max, (Vec2{1, 2}));
}

TEST_F(MeshRendererTest, UvsPickThePartOfTheSpriteThatIsDrawn) {
    build("test/half"); // opaque only on its left half
    step();
    ASSERT_TRUE(mesh()->setMesh(square(-2, -1, 2, 1), fan()));
    step();
    // x = -1 lies a quarter of the way across, at u = 0.25 in the opaque half; x = 1 is u = 0.75,
    // where the sky shows through.
    EXPECT_EQ(at({-1, 0}), kWhite);
    EXPECT_EQ(at({1, 0}), kSky);
}

struct BadMesh {
    const char* name;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
};

void PrintTo(const BadMesh& m, std::ostream* os) {
    *os << m.name;
}

class BadMeshes : public MeshRendererTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshes, AreRefusedWithOneWarningAndThePreviousMeshStays) {
    build();
    step();
    ASSERT_TRUE(mesh()->setMesh(square(-1, -1, 1, 1), fan()));
    auto p = GetParam();
    EXPECT_FALSE(mesh()->setMesh(p.vertices, p.indices));
    // The same bad mesh again: it is still refused but adds no second warning, as when a body
    // sends one every frame.
    EXPECT_FALSE(mesh()->setMesh(p.vertices, p.indices));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    step();
    EXPECT_EQ(at({0.5f, 0.5f}), kBlue);
    // The 12 indices of the first fan are still in place, so a refusal changes nothing.
    EXPECT_EQ(mesh()->indices().size(), fan().size());
}

// Each case breaks one rule: with five vertices the valid indices are 0 to 4, and the index count
// must be a multiple of three. The names become test names, so they may not hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Meshes, BadMeshes,
    ::testing::Values(
        BadMesh{"IndexOutOfRange", square(0, 0, 1, 1), {0, 1, 9}},
        BadMesh{"NegativeIndex", square(0, 0, 1, 1), {0, -1, 2}},
        BadMesh{"NotWholeTriangles", square(0, 0, 1, 1), {0, 1, 2, 3}},
        BadMesh{"NoVertices", {}, {0, 1, 2}},
        BadMesh{"NotFinite", {{{0, 0}, {0, 0}}, {{NAN, 0}, {1, 0}}, {{0, 1}, {0, 1}}}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
