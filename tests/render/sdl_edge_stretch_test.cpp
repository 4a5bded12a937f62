// Scaled sprites crossing the edge of the target, through SDL whole and through the banded
// scaler of only the part that shows: every pixel identical, on the output and in the static
// layer, and the banded path really taken.

#include "platform/render/offscreen_render_backend.h"
#include "platform/render/sdl_edge_stretch.h"
#include "platform/render/sprite.h"
#include "render/pixel_compare.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wm {
namespace {

// Draws each case twice on fresh offscreen back ends, once with the banded scaler switched off and
// once with it on, and requires the two images to match exactly. Fixed cases cover known
// situations and seeded random ones fill the gaps between them. Equal images cannot tell which
// path ran, so another test calls the scaler directly and checks what it returns, and a last one
// makes sure the sprite changes the picture at all.
constexpr int kW = 160, kH = 120;

std::shared_ptr<Texture> noiseTexture() {
    // The fixed seed gives every draw the same texels. The size matters too: 41 texels wide is
    // what makes the case "one_axis_scaled" keep its width.
    return test::noiseTexture(7, 41, 33);
}

struct Case {
    std::string name;
    SpriteQuad quad;
    std::optional<Rect> clip = std::nullopt;
    bool part = false; // a part of the texture, as an atlas sprite
};

SpriteQuad at(float x, float y, float w, float h, Color c = Color::white()) {
    SpriteQuad q;
    q.position = {x, y};
    q.size = {w, h};
    q.color = c;
    return q;
}

// Positions are sprite centres with y upwards, on the 160x120 target: "left_edge" spans x from 10
// - 60 = -50 to 70, and "top_edge_fractional" reaches y 110.3 + 30.6 = 140.9. "inside_through_sdl"
// crosses no edge, and the clip of "clipped_away" starts at 200, past both sides of the target.
std::vector<Case> cases() {
    const Color tint{0.5f, 0.8f, 0.2f, 1}, faint{0.3f, 0.6f, 0.9f, 0.35f};
    return {
        {"zoomed_past_every_edge", at(80, 60, 900, 700)},
        {"left_edge", at(10, 60, 120, 90)},
        {"top_edge_fractional", at(70.6f, 110.3f, 97.7f, 61.2f)},
        {"right_and_bottom", at(150, 5, 75, 45)},
        {"shrunk_across_the_edge", at(-3, 50, 30, 20)},
        {"one_axis_scaled", at(-5, 60, 41, 200)},
        {"tinted", at(20, 30, 300, 200, tint)},
        {"faint", at(140, 100, 260, 180, faint)},
        {"clipped", at(80, 60, 500, 400), Rect{{20.5f, 30}, {130, 90.5f}}},
        {"clipped_away", at(80, 60, 500, 400), Rect{{200, 200}, {210, 210}}},
        {"atlas_part", at(5, 5, 180, 150), std::nullopt, true},
        {"huge", at(60, 60, 4000, 3000)},
        {"off_screen", at(-400, -300, 200, 150)},
        {"inside_through_sdl", at(80, 60, 60, 50)},
    };
}

class SdlEdgeStretchTest : public ::testing::Test {
protected:
    // A new back end for each call keeps layers and cached textures of one run out of the other.
    // If none can be made, the failed expectation already fails the test, and the empty image just
    // lets it go on.
    Image draw(const Case& c, bool banded, bool intoLayer) {
        auto backend = OffscreenRenderBackend::create(kW, kH);
        EXPECT_TRUE(backend);
        if (!backend) return {};
        backend->setEdgeStretch(banded);
        Sprite sprite = Sprite::wholeTexture(texture_);
        // Columns 5 to 27 and rows 4 to 22 lie strictly inside the 41x33 texture, so foreign
        // texels border the part on all four sides and a scaler reading past it would pick them
        // up.
        if (c.part) sprite.x = 5, sprite.y = 4, sprite.w = 23, sprite.h = 19;
        auto scene = [&] {
            // A half-transparent backdrop, so blending over every level shows.
            backend->fillRect({{0, 0}, {kW / 2.0f, float(kH)}}, {0.9f, 0.1f, 0.3f, 0.6f});
            // Set after the backdrop, so that is never clipped, and cleared again so the clip does
            // not reach later steps.
            backend->setClipRect(c.clip);
            backend->drawSprite(sprite, c.quad);
            backend->setClipRect(std::nullopt);
        };
        Color clear{0.2f, 0.4f, 0.6f, 1};
        // The layer is filled before the frame begins, and nothing is drawn between beginFrame and
        // endFrame, so the sprite can reach the output only by way of the layer.
        if (intoLayer) {
            EXPECT_TRUE(backend->beginLayer(clear));
            scene();
            backend->endLayer();
            backend->beginFrame(clear, false, true);
        } else {
            backend->beginFrame(clear, false, false);
            scene();
        }
        backend->endFrame();
        Image out;
        EXPECT_TRUE(backend->readPixels(out));
        return out;
    }

    std::shared_ptr<Texture> texture_ = noiseTexture();
};

using test::differingPixels;

TEST_F(SdlEdgeStretchTest, EveryPixelAsSdlDrawsIt) {
    for (bool intoLayer : {false, true})
        for (const Case& c : cases()) {
            Image sdl = draw(c, false, intoLayer), banded = draw(c, true, intoLayer);
            // Images of different sizes give -1, so comparing with 0 catches that as well.
            EXPECT_EQ(differingPixels(sdl, banded), 0)
                << c.name << (intoLayer ? " into the static layer" : "");
        }
}

TEST_F(SdlEdgeStretchTest, RandomPlacementsAsSdlDrawsThem) {
    std::mt19937 random(13);
    auto real = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    // White sprites come every third round and texture parts every second, so six rounds run
    // through all four combinations.
    for (int round = 0; round < 40; ++round) {
        Case c{"random " + std::to_string(round),
               at(real(-60, kW + 60), real(-60, kH + 60), real(20, 600), real(20, 500),
                  round % 3 ? Color{real(0, 1), real(0, 1), real(0, 1), real(0.1f, 1)}
                            : Color::white())};
        c.part = round % 2 == 1;
        EXPECT_EQ(differingPixels(draw(c, false, false), draw(c, true, false)), 0) << c.name;
    }
}

TEST_F(SdlEdgeStretchTest, TakesOnlyCopiesCrossingTheEdge) {
    auto backend = OffscreenRenderBackend::create(kW, kH);
    ASSERT_TRUE(backend);
    backend->beginFrame({0, 0, 0, 1}, false, false);
    SDL_Renderer* renderer = backend->sdlRenderer();
    // A page as the texture cache makes it on a software renderer.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                          texture_->width(), texture_->height());
    ASSERT_TRUE(texture);
    // SDL copies these bytes without converting them, so the texture's format has to match the
    // image's byte order, red first.
    SDL_UpdateTexture(texture, nullptr, texture_->image().data(), texture_->image().pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SdlEdgeStretch edges;
    SDL_Rect src{0, 0, texture_->width(), texture_->height()};
    struct Expect {
        SDL_FRect dst;
        bool banded;
    };
    // True means the scaler dealt with the copy and SDL need not draw it, which is why the one
    // wholly outside also counts. The third is 41x33, the texture's own size, so it crosses the
    // edge without scaling.
    const Expect expected[] = {
        {{-20, 10, 300, 200}, true},                   // crosses, scaled
        {{10, 10, 100, 80}, false},                    // inside
        {{-5, 10, float(src.w), float(src.h)}, false}, // crosses, unscaled
        {{-500, -500, 100, 100}, true},                // nothing shows
        {{-20, 10, 0.5f, 200}, false},                 // under a pixel wide
    };
    for (const Expect& e : expected)
        EXPECT_EQ(edges.draw(renderer, texture, src, e.dst), e.banded)
            << e.dst.x << "," << e.dst.y << " " << e.dst.w << "x" << e.dst.h;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The same rectangle as the first entry, which was taken; only the scale mode differs.
    EXPECT_FALSE(edges.draw(renderer, texture, src, {-20, 10, 300, 200})) << "nearest scaling";
    edges.release();
    // Destroying a renderer frees its textures, so this one goes while the back end is still
    // alive.
    SDL_DestroyTexture(texture);
    backend->endFrame();
}

TEST_F(SdlEdgeStretchTest, SpritesReallyDraw) {
    // Guards the comparisons above against both paths drawing nothing.
    Case c = cases()[0];
    Case none = c;
    // With zero alpha the sprite adds nothing and only the backdrop is left. The first case covers
    // all 160 x 120 = 19200 pixels, so more than half must change; putting another case first
    // could break that limit.
    none.quad.color.a = 0;
    EXPECT_GT(differingPixels(draw(c, true, false), draw(none, true, false)), 10000);
}

} // namespace
} // namespace wm
