#pragma once
// The back end over an SDL_Renderer: the window's (hardware or software) or an offscreen
// software one (OffscreenRenderBackend). The renderer is not owned and must outlive this.

#include "platform/render/render_backend.h"
#include "platform/render/sdl_edge_stretch.h"
#include "platform/render/sdl_mask_compositor.h"
#include "platform/render/sdl_texture_cache.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace wm {

class SdlRenderBackend : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int width() const override;
    int height() const override;
    void beginFrame(Color clear, bool withMasks, bool fromLayer) override;
    void endFrame() override;
    bool beginLayer(Color clear) override;
    void endLayer() override;
    bool hasLayer() const override { return layerDrawn_; }
    // After the renderer lost its render targets' pixels.
    void forgetLayer() { layerDrawn_ = false; }
    void drawSprite(const Sprite& sprite, const SpriteQuad& quad) override;
    void drawSpriteMasked(const Sprite& sprite, const SpriteQuad& quad,
                          std::span<const MaskShape> masks, MaskInteraction mode) override;
    void drawGeometry(const Sprite& sprite, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void fillRect(const Rect& pixels, Color color) override;
    void setClipRect(const std::optional<Rect>& pixels) override;
    void preload(const std::shared_ptr<Texture>& texture) override;
    bool readPixels(Image& out) override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Off: every triangle through SDL_RenderGeometry, to compare pixels against.
    void setSoftwareGeometry(bool on) { softwareGeometry_ = on; }
    // Off: sprites crossing the edge scaled by SDL whole, to compare pixels against.
    void setEdgeStretch(bool on) { edgeStretch_ = on; }

protected:
    // The surface SDL's software renderer draws into without a render target; null when unknown.
    virtual SDL_Surface* drawingSurface() const { return nullptr; }
    // Frees every SDL texture; owners of the renderer call it before destroying the renderer.
    void releaseTextures();

private:
    bool ensureLayer(int width, int height);
    void drawClippedFallback(const Sprite& sprite, const SpriteQuad& quad,
                             std::span<const MaskShape> masks, MaskInteraction mode);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlMaskCompositor masks_;
    SdlEdgeStretch edges_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool layerFailed_ = false, layerDrawn_ = false;
    int frameHeight_ = 0;
    bool composing_ = false;
    bool badGeometryWarned_ = false;
    bool softwareGeometry_ = true;
    bool edgeStretch_ = true;
};

} // namespace wm
