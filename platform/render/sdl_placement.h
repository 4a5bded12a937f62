#pragma once
// Where a SpriteQuad lands in SDL's coordinates (origin top-left, y down) of the current render
// target, and drawing it there. `origin` is the target's top-left corner in SDL output
// coordinates: zero for the output itself, a region's corner for the mask compositor's scratch.

#include "platform/render/render_backend.h"

#include <SDL.h>

namespace wm {

class SdlEdgeStretch;

struct SdlPlacement {
    SDL_FRect dst{};
    SDL_FPoint center{}; // rotation centre, relative to dst
    double angle = 0;    // degrees, clockwise on screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

SdlPlacement placeQuad(const Sprite& sprite, const SpriteQuad& quad, float outputHeight,
                       SDL_FPoint origin = {0, 0});
// The pixels the placed quad may touch, rounded outwards.
SDL_Rect placedBounds(const SdlPlacement& p);
// `edges` draws the upright copies that cross the target's edge, when given.
void drawPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const Sprite& sprite,
                const SdlPlacement& p, Color color, SdlEdgeStretch* edges = nullptr);

inline Uint8 colorByte(float c) {
    return Uint8(clamp01(c) * 255.0f + 0.5f);
}

} // namespace wm
