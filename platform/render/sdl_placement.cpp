/*
 * Converts sprite quads, whose y runs upwards, into SDL destination rectangles, measures the
 * pixels they may touch, and draws them. placedBounds and drawPlaced both work from placeQuad's
 * result, so they agree on pivot and angle. Between calls only the colour and alpha modulation
 * stays behind, on the texture.
 */
#include "platform/render/sdl_placement.h"

#include "platform/render/sdl_edge_stretch.h"

#include <cmath>

namespace wm {

SdlPlacement placeQuad(const Sprite& sprite, const SpriteQuad& quad, float outputHeight,
                       SDL_FPoint origin) {
    SdlPlacement p;
    float w = quad.size.x, h = quad.size.y;
    // SDL mirrors inside the destination rect; shift the rect so the pivot stays put.
    float px = quad.flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float py = quad.flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
    float sx = quad.position.x - origin.x;
    float sy = outputHeight - quad.position.y - origin.y;
    // The pivot measured from the quad's top-left corner, y down. A 100x40 quad with pivot (0.25,
    // 0) at (200, 50), output height 600 and zero origin, gets centre (25, 40) and dst corner
    // (175, 510); flipX makes them (75, 40) and (125, 510).
    p.center = {px * w, (1 - py) * h};
    p.dst = {sx - p.center.x, sy - p.center.y, w, h};
    p.angle = -quad.rotation;
    p.flip = SDL_RendererFlip((quad.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                              (quad.flipY ? SDL_FLIP_VERTICAL : 0));
    return p;
}

SDL_Rect placedBounds(const SdlPlacement& p) {
    float cx = p.dst.x + p.center.x, cy = p.dst.y + p.center.y;
    float r = float(p.angle) * kDegToRad, c = std::cos(r), s = std::sin(r);
    // Starting from the pivot only enlarges the box, and only when the pivot lies outside the
    // quad.
    float minX = cx, maxX = cx, minY = cy, maxY = cy;
    const float xs[2] = {p.dst.x, p.dst.x + p.dst.w}, ys[2] = {p.dst.y, p.dst.y + p.dst.h};
    for (float x : xs)
        for (float y : ys) {
            float rx = cx + (x - cx) * c - (y - cy) * s;
            float ry = cy + (x - cx) * s + (y - cy) * c;
            minX = std::min(minX, rx), maxX = std::max(maxX, rx);
            minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
    // One spare pixel on each side: edges at 10.5 and 20.5 give x0 = 9 and width 13.
    int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
    return {x0, y0, int(std::ceil(maxX)) + 1 - x0, int(std::ceil(maxY)) + 1 - y0};
}

void drawPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const Sprite& sprite,
                const SdlPlacement& p, Color color, SdlEdgeStretch* edges) {
    if (!texture || p.dst.w <= 0 || p.dst.h <= 0 || color.a <= 0) return;
    SDL_SetTextureColorMod(texture, colorByte(color.r), colorByte(color.g), colorByte(color.b));
    SDL_SetTextureAlphaMod(texture, colorByte(color.a));
    SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
    // The software renderer's rotating path is far slower; most sprites stand upright.
    if (p.angle == 0 && p.flip == SDL_FLIP_NONE) {
        // When edges->draw returns false, SDL makes the copy instead.
        if (!edges || !edges->draw(renderer, texture, src, p.dst))
            SDL_RenderCopyF(renderer, texture, &src, &p.dst);
    } else {
        SDL_RenderCopyExF(renderer, texture, &src, &p.dst, p.angle, &p.center, p.flip);
    }
}

} // namespace wm
