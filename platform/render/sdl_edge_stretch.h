#pragma once
// A scaled, upright sprite crossing the edge of SDL 2's software renderer's target, drawn with
// SDL's pixels but without SDL's scratch copy: SDL scales the whole sprite into a surface as large
// as its destination (a background zoomed past the screen makes tens of megabytes each time it is
// drawn) and then blits the part that shows. Here only that part is scaled, with the arithmetic
// of SDL's bilinear scaler (SSE2 builds), a band of rows at a time into a small streaming texture
// that SDL copies unscaled, so SDL's own blit blends and tints it as before.

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace wm {

class SdlEdgeStretch {
public:
    SdlEdgeStretch() = default;
    ~SdlEdgeStretch() { release(); }
    SdlEdgeStretch(const SdlEdgeStretch&) = delete;
    SdlEdgeStretch& operator=(const SdlEdgeStretch&) = delete;

    // As SDL_RenderCopyF(renderer, texture, &src, &dst) with the texture's current tint; false,
    // having drawn nothing, when the copy is not of that kind and SDL has to draw it.
    bool draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
              const SDL_FRect& dst);
    // Frees the band texture; before its renderer is destroyed.
    void release();

    static constexpr int kBandRows = 32;

private:
    bool ensureBand(SDL_Renderer* renderer, int width);

    SDL_Texture* band_ = nullptr;
    SDL_Renderer* bandRenderer_ = nullptr;
    int bandWidth_ = 0;
};

} // namespace wm
