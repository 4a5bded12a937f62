/*
 * Blends masked sprites through four render targets of the frame's size, which exist all together
 * or not at all. beginScene points the renderer at the scene texture, drawMasked composes one
 * sprite into it by way of the other three, and endScene copies the result to the output.
 * drawMasked does nothing without a scene texture and ends with the scene as target again, so
 * ordinary drawing can go on between masked sprites.
 */
#include "platform/render/sdl_mask_compositor.h"

#include "platform/core/log.h"
#include "platform/render/sdl_placement.h"
#include "platform/render/sdl_texture_cache.h"

namespace wm {

namespace {
SDL_Texture* makeTarget(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}
// Blending is off so that the value replaces whatever the last masked sprite left in the reused
// target.
void fill(SDL_Renderer* r, const SDL_Rect& rect, Uint8 v) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, v, v, v, 255);
    SDL_RenderFillRect(r, &rect);
}
void copy(SDL_Renderer* r, SDL_Texture* t, SDL_BlendMode mode, const SDL_Rect& src,
          const SDL_Rect& dst) {
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_RenderCopy(r, t, &src, &dst);
}
} // namespace

void SdlMaskCompositor::release() {
    for (SDL_Texture** t : {&scene_, &work_, &coverage_, &inverse_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    width_ = height_ = 0;
}

// A new size drops all four targets and makes them again. After one failure failed_ stays set,
// even through release(), so the warning is logged once and later frames return false at once.
bool SdlMaskCompositor::ensureTargets(int width, int height) {
    if (scene_ && width == width_ && height == height_) return true;
    release();
    if (failed_) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        scene_ = makeTarget(renderer_, width, height);
        work_ = makeTarget(renderer_, width, height);
        coverage_ = makeTarget(renderer_, width, height);
        inverse_ = makeTarget(renderer_, width, height);
    }
    // If only some of the targets could be made, those are freed too; this is why a non-null
    // scene_ can stand for the whole set elsewhere.
    if (!scene_ || !work_ || !coverage_ || !inverse_) {
        Log::warning("this renderer has no render targets ({}); sprite masks clip to the mask's "
                     "rectangle instead",
                     SDL_GetError());
        release();
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool SdlMaskCompositor::beginScene(int width, int height) {
    if (!ensureTargets(width, height)) return false;
    SDL_SetRenderTarget(renderer_, scene_);
    return true;
}

void SdlMaskCompositor::endScene() {
    // The scene must stop being the target before it can be copied from.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(scene_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, scene_, nullptr, nullptr);
}

// Draws the masks into the target's top left corner, shifted by the region's origin. Overlapping
// masks add up by blending: two of alpha 0.5 take white on black from 0 to 0.5 to 0.75, and black
// on white from 1 to 0.5 to 0.25, so the two targets stay complements.
void SdlMaskCompositor::drawCoverage(SDL_Texture* target, const SDL_Rect& region,
                                     std::span<const MaskShape> masks, bool whiteOnBlack) {
    SDL_Rect local{0, 0, region.w, region.h};
    SDL_FPoint origin{float(region.x), float(region.y)};
    SDL_SetRenderTarget(renderer_, target);
    fill(renderer_, local, whiteOnBlack ? 0 : 255);
    Color ink = whiteOnBlack ? Color::white() : Color::black();
    for (auto& m : masks) {
        if (!m.sprite) continue;
        SdlPlacement p = placeQuad(m.sprite, m.quad, float(height_), origin);
        SDL_Rect b = placedBounds(p);
        if (!SDL_HasIntersection(&b, &local)) continue;
        SDL_Texture* t = textures_.silhouette(m.sprite.texture);
        if (!t) continue;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        drawPlaced(renderer_, t, m.sprite, p, {ink.r, ink.g, ink.b, m.quad.color.a});
    }
}

void SdlMaskCompositor::drawMasked(const Sprite& sprite, const SpriteQuad& quad,
                                   std::span<const MaskShape> masks, MaskInteraction mode) {
    if (!scene_) return;
    SDL_Texture* texture = textures_.get(sprite.texture);
    if (!texture) return;
    SDL_Rect screen{0, 0, width_, height_};
    SDL_Rect bounds = placedBounds(placeQuad(sprite, quad, float(height_)));
    SDL_Rect region{};
    if (!SDL_IntersectRect(&bounds, &screen, &region)) return;
    SDL_Rect local{0, 0, region.w, region.h};
    SDL_FPoint origin{float(region.x), float(region.y)};

    SDL_SetRenderTarget(renderer_, work_);
    copy(renderer_, scene_, SDL_BLENDMODE_NONE, region, local);
    drawPlaced(renderer_, texture, sprite, placeQuad(sprite, quad, float(height_), origin),
               quad.color);

    drawCoverage(coverage_, region, masks, true);
    drawCoverage(inverse_, region, masks, false);
    bool inside = mode == MaskInteraction::VisibleInsideMask;
    SDL_Texture* keep = inside ? coverage_ : inverse_;
    SDL_Texture* drop = inside ? inverse_ : coverage_;

    SDL_SetRenderTarget(renderer_, work_);
    copy(renderer_, keep, SDL_BLENDMODE_MOD, local, local);
    SDL_SetRenderTarget(renderer_, scene_);
    // The scene is darkened before the sprite's share is added, or that share would be darkened as
    // well. With scene 100, an opaque sprite of 200 and keep 0.25, work is 50, the scene drops to
    // 75 and the sum is 125. Without masks, coverage is black: an inside sprite vanishes and an
    // outside one is drawn whole.
    copy(renderer_, drop, SDL_BLENDMODE_MOD, local, region);
    copy(renderer_, work_, SDL_BLENDMODE_ADD, local, region);
}

} // namespace wm
