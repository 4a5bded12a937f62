// The offscreen back end's own triangle filler against SDL_RenderGeometry: the same awkward
// triangles through both, every pixel identical.

#include "platform/render/offscreen_render_backend.h"
#include "platform/render/sprite.h"
#include "render/pixel_compare.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wm {
namespace {

// Draws indexed triangles twice on fresh offscreen back ends, once through SDL_RenderGeometry and
// once with the back end's own filler switched on, and compares the images pixel by pixel.
// Hand-made cases hold the awkward shapes, clips, colours and texture parts, a grid tests shared
// edges, and seeded random batches mix sizes and overlaps. A last test shows that the filler does
// change the picture, since two blank images would match as well.
constexpr int kW = 160, kH = 120;

std::shared_ptr<Texture> noiseTexture() {
    return test::noiseTexture(5, 37, 29);
}

// Each three indices make one triangle and may share vertices. The constructor supplies the
// defaults, so most cases can stop after the indices.
struct Case {
    Case(std::string n, std::vector<Vertex> v, std::vector<int> i,
         std::optional<Rect> c = std::nullopt, bool part = false)
        : name(std::move(n)), vertices(std::move(v)), indices(std::move(i)), clip(c),
          subRect(part) {}
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;
    bool subRect; // a part of the texture, as an atlas sprite
};

// The texture coordinates u and w run from 0 to 1 across the sprite's part of the texture, not
// across the whole texture.
Vertex v(float x, float y, float u, float w, Color c = Color::white()) {
    return {{x, y}, {u, w}, c};
}

std::vector<Case> cases() {
    const Color tint{0.5f, 0.8f, 0.2f, 1}, half{1, 1, 1, 0.5f}, faint{0.3f, 0.6f, 0.9f, 0.2f};
    // The colours choose the kind of blending: one colour at all three corners is a flat tint,
    // while "gradient_through_sdl" has a different one at each. In "degenerate" all points lie on
    // the line x = y, so no triangle has any area, and the last one, 3, 1, 3, even repeats a
    // corner. "counter_clockwise" is "large" with two corners swapped, so winding must not decide
    // whether a triangle is drawn.
    std::vector<Case> out = {
        {"large", {v(5, 5, 0, 0), v(150, 20, 1, 0), v(60, 110, 0.5f, 1)}, {0, 1, 2}},
        {"counter_clockwise", {v(5, 5, 0, 0), v(60, 110, 0.5f, 1), v(150, 20, 1, 0)}, {0, 1, 2}},
        {"sliver", {v(2, 40, 0, 0), v(158, 41, 1, 0.5f), v(2, 42, 0, 1)}, {0, 1, 2}},
        {"vertical_sliver", {v(80, 2, 0, 0), v(81, 118, 0.3f, 1), v(82, 3, 1, 0)}, {0, 1, 2}},
        {"fractional_corners",
         {v(10.5f, 10.5f, 0, 0), v(90.5f, 12.25f, 1, 0.1f), v(40.75f, 99.5f, 0.2f, 1)},
         {0, 1, 2}},
        {"clipped",
         {v(0, 0, 0, 0), v(150, 10, 1, 0), v(30, 115, 0, 1)},
         {0, 1, 2},
         Rect{{20.5f, 30}, {70, 90.5f}}},
        {"clipped_away",
         {v(0, 0, 0, 0), v(150, 10, 1, 0), v(30, 115, 0, 1)},
         {0, 1, 2},
         Rect{{100, 100}, {100, 100}}},
        {"tinted",
         {v(5, 5, 0, 0, tint), v(150, 20, 1, 0, tint), v(60, 110, 1, 1, tint)},
         {0, 1, 2}},
        {"half_transparent",
         {v(5, 5, 0, 0, half), v(150, 20, 1, 0, half), v(60, 110, 1, 1, half)},
         {0, 1, 2}},
        {"tinted_and_faint",
         {v(5, 5, 0, 0, faint), v(150, 20, 1, 0, faint), v(60, 110, 1, 1, faint)},
         {0, 1, 2}},
        {"gradient_through_sdl",
         {v(5, 5, 0, 0, tint), v(150, 20, 1, 0, half), v(60, 110, 1, 1)},
         {0, 1, 2}},
        {"partly_off_screen",
         {v(-40.5f, -30, 0, 0), v(200, 60, 1, 0.5f), v(20, 160.5f, 0.5f, 1)},
         {0, 1, 2}},
        {"off_screen", {v(-90, -90, 0, 0), v(-10, -80, 1, 0), v(-50, -5, 0, 1)}, {0, 1, 2}},
        {"huge_through_sdl",
         {v(-20000, -100, 0, 0), v(20000, 50, 1, 0), v(70, 9000, 0.5f, 1)},
         {0, 1, 2}},
        {"degenerate",
         {v(10, 10, 0, 0), v(50, 50, 1, 1), v(90, 90, 0, 1), v(30, 30, 1, 0)},
         {0, 1, 2, 0, 0, 3, 3, 1, 3}},
        {"uv_out_of_range_not_drawn",
         {v(10, 10, 0, 0), v(100, 10, 1.5f, 0), v(10, 100, 0, 1)},
         {0, 1, 2}},
        {"texture_part",
         {v(3, 3, 0, 0), v(120, 9, 1, 0), v(30, 117, 1, 1)},
         {0, 1, 2},
         std::nullopt,
         true},
        // Two triangles making an upright rectangle: SDL turns them into a copy.
        {"rectangle_then_triangle",
         {v(10, 10, 0, 0), v(70, 10, 1, 0), v(70, 50, 1, 1), v(10, 50, 0, 1), v(90, 90, 0.5f, 1)},
         {0, 1, 2, 0, 2, 3, 2, 3, 4}},
        {"rotated_quad",
         {v(80, 5, 0, 0), v(150, 60, 1, 0), v(80, 115, 1, 1), v(10, 60, 0, 1)},
         {0, 1, 2, 0, 2, 3}},
    };
    // A grid of small triangles sharing edges: the fill rule draws each pixel once.
    Case grid{"grid", {}, {}};
    // Nine cells a side need ten points a side: 100 vertices, 81 cells and 162 triangles.
    const int n = 9;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            // The shift depends only on x and y, so cells that share a corner still meet exactly.
            // It is 0 to 2.8 and differs between neighbours in a row, which slants the edges and
            // keeps cells from being upright rectangles that SDL would copy. For x = 1, y = 0 it
            // is 7 % 5 * 0.7 = 1.4, giving the point (24.7, 4.6).
            float jitter = float((x * 7 + y * 3) % 5) * 0.7f;
            grid.vertices.push_back(v(8 + x * 15.3f + jitter, 6 + y * 11.7f - jitter, float(x) / n,
                                      float(y) / n, half));
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Corner indices of one cell, with ten vertices to a row: x = 2, y = 1 gives a = 12, b
            // = 13, c = 22, d = 23. Both triangles use the diagonal from a to d, so that edge is
            // shared inside the cell too.
            int a = y * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            grid.indices.insert(grid.indices.end(), {a, b, d, a, d, c});
        }
    out.push_back(grid);
    return out;
}

class SdlSoftwareGeometryTest : public ::testing::Test {
protected:
    // The two flags are independent: ownFiller picks who fills the triangles, withMasks only
    // changes how the frame is begun. The rest is the same in both runs, so a difference can come
    // only from the filling.
    Image draw(const Case& c, bool ownFiller, bool withMasks) {
        auto backend = OffscreenRenderBackend::create(kW, kH);
        EXPECT_TRUE(backend);
        if (!backend) return {};
        backend->setSoftwareGeometry(ownFiller);
        Sprite sprite = Sprite::wholeTexture(texture_);
        // Columns 4 to 23 and rows 3 to 19 of the 37x29 texture leave other texels on every side,
        // so a coordinate of 1 that reads one texel too far shows up.
        if (c.subRect) sprite.x = 4, sprite.y = 3, sprite.w = 20, sprite.h = 17;
        backend->beginFrame({0.2f, 0.4f, 0.6f, 1}, withMasks, false);
        // A half-transparent backdrop, so blending over every level shows.
        backend->fillRect({{0, 0}, {kW / 2.0f, float(kH)}}, {0.9f, 0.1f, 0.3f, 0.6f});
        // The clip covers the triangles alone; the backdrop is already down.
        backend->setClipRect(c.clip);
        backend->drawGeometry(sprite, c.vertices, c.indices);
        backend->setClipRect(std::nullopt);
        backend->endFrame();
        Image out;
        EXPECT_TRUE(backend->readPixels(out));
        return out;
    }

    std::shared_ptr<Texture> texture_ = noiseTexture();
};

using test::differingPixels;

TEST_F(SdlSoftwareGeometryTest, EveryPixelAsSdlDrawsIt) {
    for (bool withMasks : {false, true})
        for (const Case& c : cases()) {
            // Both images use the same withMasks value, so the two kinds of frame are never
            // compared with each other.
            Image sdl = draw(c, false, withMasks), own = draw(c, true, withMasks);
            EXPECT_EQ(differingPixels(sdl, own), 0)
                << c.name << (withMasks ? " into the mask scene" : "");
        }
}

TEST_F(SdlSoftwareGeometryTest, RandomTrianglesAsSdlDrawsThem) {
    std::mt19937 random(11);
    auto real = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    // Odd rounds are clipped and even ones are not. All 120 triangles of a round go out in one
    // call and blend over each other, so their order has to match as well as their coverage.
    for (int round = 0; round < 6; ++round) {
        Case c{"random round " + std::to_string(round), {}, {}};
        if (round % 2) c.clip = Rect{{real(0, 60), real(0, 40)}, {real(80, 170), real(60, 130)}};
        for (int t = 0; t < 120; ++t) {
            // One colour for all three corners, so these are flat tints and not gradients.
            Color color{real(0, 1), real(0, 1), real(0, 1), real(0, 1)};
            if (t % 3 == 0) color = Color::white();
            // Every fourth triangle is large, with corners up to 100 pixels from its centre along
            // each axis; the rest stay within 25. Centres may lie 20 pixels outside the target, so
            // many triangles cross its edges.
            float spread = t % 4 == 0 ? 100.0f : 25.0f;
            float cx = real(-20, kW + 20), cy = real(-20, kH + 20);
            for (int k = 0; k < 3; ++k)
                c.vertices.push_back(v(cx + real(-spread, spread), cy + real(-spread, spread),
                                       real(0, 1), real(0, 1), color));
            // No vertices are shared here: triangle 5 uses 15, 16 and 17.
            c.indices.insert(c.indices.end(), {3 * t, 3 * t + 1, 3 * t + 2});
        }
        EXPECT_EQ(differingPixels(draw(c, false, false), draw(c, true, false)), 0) << c.name;
    }
}

TEST_F(SdlSoftwareGeometryTest, TrianglesReallyDraw) {
    // Guards the comparison above against both paths drawing nothing.
    Case c = cases()[0];
    Image drawn = draw(c, true, false);
    // The same vertices without indices draw no triangle, which leaves the backdrop alone. The
    // first case covers about 7200 pixels, half of 145 * 105 - 15 * 55, so the limit of 1000
    // leaves ample room for clear texels.
    Image empty = draw({"none", c.vertices, {}}, true, false);
    EXPECT_GT(differingPixels(drawn, empty), 1000);
}

} // namespace
} // namespace wm
