/*
 * Draws sprites, triangles and rectangles through an SDL_Renderer, turning y-up coordinates into
 * SDL's y-down ones with frameHeight_. beginFrame and beginLayer set that height, so drawing has
 * to follow one of them. A frame goes either to the mask compositor's scene, which endFrame
 * finishes, or straight to the output. What is drawn between beginLayer and endLayer stays in a
 * texture that later frames can start from instead of a clear.
 */
#include "platform/render/sdl_render_backend.h"

#include "platform/core/log.h"
#include "platform/render/sdl_placement.h"
#include "platform/render/sdl_software_geometry.h"

#include <SDL.h>
#include <cmath>

namespace wm {

namespace {
SDL_Color sdlColor(Color c) {
    return {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
}
} // namespace

// masks_ is built from textures_, so textures_ has to stay declared before it in the class:
// members are initialised in declaration order.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), masks_(renderer, textures_) {}

SdlRenderBackend::~SdlRenderBackend() {
    releaseTextures();
}

// Can run twice, first from the owner of the renderer and again from the destructor: layer_ is
// null by then and is not destroyed again.
void SdlRenderBackend::releaseTextures() {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerDrawn_ = false;
    masks_.release();
    edges_.release();
    textures_.clear();
}

// Asks SDL on each call, unlike the drawing methods, which use the height stored when the frame or
// layer began. If the query fails the answer is 0.
int SdlRenderBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::beginFrame(Color clear, bool withMasks, bool fromLayer) {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &frameHeight_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // If the scene cannot begin, composing_ stays false: the frame goes to the output and masked
    // sprites take the clipped fallback.
    composing_ = withMasks && masks_.beginScene(w, frameHeight_);
    if (!composing_) SDL_SetRenderTarget(renderer_, nullptr);
    // The size is compared because the output may have been resized since the layer was drawn; a
    // stale layer is skipped and the frame is cleared as usual.
    if (fromLayer && layerDrawn_ && layerWidth_ == w && layerHeight_ == frameHeight_) {
        // Opaque and as large as the output: it replaces the clear.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colorByte(clear.r), colorByte(clear.g), colorByte(clear.b),
                           255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::endFrame() {
    if (composing_) masks_.endScene();
    composing_ = false;
}

// Returns true with layer_ at exactly this size. A change of size destroys the old texture and its
// pixels, so layerDrawn_ drops too.
bool SdlRenderBackend::ensureLayer(int width, int height) {
    if (layer_ && layerWidth_ == width && layerHeight_ == height) return true;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerDrawn_ = false;
    // An empty output returns false without setting layerFailed_, so a later call with a real size
    // can still succeed.
    if (layerFailed_ || width <= 0 || height <= 0) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE))
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
    if (!layer_) {
        Log::info("no static layer on this renderer ({}); every sprite is drawn every frame",
                  SDL_GetError());
        // Remembered for good, so the creation is not retried, nor the message logged, every
        // frame.
        layerFailed_ = true;
        return false;
    }
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

bool SdlRenderBackend::beginLayer(Color clear) {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &frameHeight_);
    // Cleared before anything can fail, so beginFrame does not copy a layer that is out of date or
    // half drawn.
    layerDrawn_ = false;
    if (!ensureLayer(w, frameHeight_) || SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colorByte(clear.r), colorByte(clear.g), colorByte(clear.b),
                           255);
    SDL_RenderClear(renderer_);
    return true;
}

// Belongs after a beginLayer that returned true: layerDrawn_ is what lets beginFrame copy layer_.
void SdlRenderBackend::endLayer() {
    SDL_SetRenderTarget(renderer_, nullptr);
    layerDrawn_ = true;
}

void SdlRenderBackend::drawSprite(const Sprite& sprite, const SpriteQuad& quad) {
    if (!sprite) return;
    drawPlaced(renderer_, textures_.get(sprite.texture), sprite,
               placeQuad(sprite, quad, float(frameHeight_)), quad.color,
               edgeStretch_ ? &edges_ : nullptr);
}

void SdlRenderBackend::drawSpriteMasked(const Sprite& sprite, const SpriteQuad& quad,
                                        std::span<const MaskShape> masks, MaskInteraction mode) {
    if (!sprite) return;
    if (mode == MaskInteraction::None) return drawSprite(sprite, quad);
    // composing_ holds only between a beginFrame whose mask scene began and its endFrame; layers
    // are drawn outside that span and use the fallback.
    if (composing_) return masks_.drawMasked(sprite, quad, masks, mode);
    drawClippedFallback(sprite, quad, masks, mode);
}

void SdlRenderBackend::drawClippedFallback(const Sprite& sprite, const SpriteQuad& quad,
                                           std::span<const MaskShape> masks, MaskInteraction mode) {
    // Without render targets: inside a mask means inside the masks' bounding box; outside
    // cannot be cut, so it draws whole.
    if (mode == MaskInteraction::VisibleOutsideMask || masks.empty()) {
        // Inside mode with no masks draws nothing, as there is no inside to show.
        if (mode == MaskInteraction::VisibleOutsideMask) drawSprite(sprite, quad);
        return;
    }
    // One box around all the masks, gaps included: masks spanning x 10 to 20 and 100 to 120 also
    // let the sprite show between them.
    SDL_Rect box{};
    bool first = true;
    for (auto& m : masks) {
        SDL_Rect b = placedBounds(placeQuad(m.sprite, m.quad, float(frameHeight_)));
        if (first)
            box = b;
        else
            SDL_UnionRect(&box, &b, &box);
        first = false;
    }
    SDL_RenderSetClipRect(renderer_, &box);
    drawSprite(sprite, quad);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::drawGeometry(const Sprite& sprite, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (!sprite || vertices.empty() || indices.empty()) return;
    // Checked before any index is used. One bad index, or a count such as 7, rejects the whole
    // call, and only the first rejection is logged.
    bool valid = indices.size() % 3 == 0;
    for (int i : indices)
        valid = valid && i >= 0 && std::size_t(i) < vertices.size();
    if (!valid) {
        if (!badGeometryWarned_)
            Log::warning("geometry with {} indices over {} vertices is not a list of triangles; "
                         "not drawn",
                         indices.size(), vertices.size());
        badGeometryWarned_ = true;
        return;
    }
    SDL_Texture* texture = textures_.get(sprite.texture);
    if (!texture) return;
    float tw = float(sprite.texture->width()), th = float(sprite.texture->height());
    // A member, so its memory is reused from call to call.
    vertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        vertices_[i].position = {v.position.x, float(frameHeight_) - v.position.y};
        vertices_[i].color = sdlColor(v.color);
        // Maps uv within the sprite to uv within its whole texture, v turned over. With sprite.x
        // 64, width 32 and a texture 256 wide, u = 0.5 gives (64 + 16) / 256 = 0.3125.
        vertices_[i].tex_coord = {(float(sprite.x) + v.uv.x * float(sprite.w)) / tw,
                                  (float(sprite.y) + (1 - v.uv.y) * float(sprite.h)) / th};
    }
    // drawPlaced leaves its tint on the texture; here the colour comes from the vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // With a null surface the triangles go through SDL_RenderGeometry.
    SdlSoftwareGeometry::draw(renderer_, softwareGeometry_ ? drawingSurface() : nullptr, texture,
                              vertices_.data(), int(vertices_.size()), indices.data(),
                              int(indices.size()));
}

void SdlRenderBackend::fillRect(const Rect& pixels, Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    Vec2 s = pixels.size();
    // max.y is the upper edge when y runs upwards: at height 600, y from 100 to 150 becomes SDL y
    // 450, height 50.
    SDL_FRect r{pixels.min.x, float(frameHeight_) - pixels.max.y, s.x, s.y};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderBackend::setClipRect(const std::optional<Rect>& pixels) {
    if (!pixels) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded outwards, so partly covered pixels stay visible. At height 600, y from 10.2 to 20.7
    // gives top 579 and bottom 590. An inverted rectangle ends up with size zero, not a negative
    // one.
    int x0 = int(std::floor(pixels->min.x)), x1 = int(std::ceil(pixels->max.x));
    int top = frameHeight_ - int(std::ceil(pixels->max.y));
    int bottom = frameHeight_ - int(std::floor(pixels->min.y));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Makes the same cache lookup as drawSprite ahead of the first draw and drops the result.
void SdlRenderBackend::preload(const std::shared_ptr<Texture>& texture) {
    textures_.get(texture);
}

bool SdlRenderBackend::readPixels(Image& out) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    // An image of the right size keeps its buffer, so repeated captures need no new one. When this
    // returns false after this point, the contents of out are not a frame.
    if (out.width() != w || out.height() != h) out = Image(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) !=
        0) {
        Log::warning("cannot read the frame back: {}", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace wm
