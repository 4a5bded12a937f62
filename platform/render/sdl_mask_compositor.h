#pragma once
// Sprite masks without a stencil buffer or custom blend modes (SDL's software renderer has
// neither). A frame with masked sprites is drawn into a scene texture; each masked sprite is then
// composed over the region it covers, with only SDL's standard blend modes:
//
//   work     = scene region, with the sprite drawn over it as usual
//   coverage = union of the masks' alpha (white on black), inverse = 1 - coverage
//   work    *= keep           (MOD; keep = coverage inside the mask, inverse outside)
//   scene   *= 1 - keep       (MOD)
//   scene   += work           (ADD)
//
// which is scene * (1 - a*m) + sprite * a*m: the sprite blended with its alpha times the
// mask's coverage. Exact up to 8-bit rounding (a level or two).

#include "platform/render/render_backend.h"

#include <span>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace wm {

class SdlTextureCache;

class SdlMaskCompositor {
public:
    SdlMaskCompositor(SDL_Renderer* renderer, SdlTextureCache& textures)
        : renderer_(renderer), textures_(textures) {}
    ~SdlMaskCompositor() { release(); }
    SdlMaskCompositor(const SdlMaskCompositor&) = delete;
    SdlMaskCompositor& operator=(const SdlMaskCompositor&) = delete;

    // Sends the frame's drawing into the scene texture, left as it was (the frame starts with a
    // clear or the static layer); false when the renderer cannot.
    bool beginScene(int width, int height);
    // Copies the scene texture to the output.
    void endScene();
    void drawMasked(const Sprite& sprite, const SpriteQuad& quad, std::span<const MaskShape> masks,
                    MaskInteraction mode);
    void release();

private:
    bool ensureTargets(int width, int height);
    void drawCoverage(SDL_Texture* target, const SDL_Rect& region, std::span<const MaskShape> masks,
                      bool whiteOnBlack);

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    SDL_Texture* scene_ = nullptr;
    SDL_Texture* work_ = nullptr;
    SDL_Texture* coverage_ = nullptr;
    SDL_Texture* inverse_ = nullptr;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

} // namespace wm
