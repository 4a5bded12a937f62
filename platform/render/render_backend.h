#pragma once
// What the renderers draw through: a small seam with one SDL implementation that serves both the
// window and the offscreen (headless, screenshot, test) target. Every position here is in pixels
// of the output with the origin at the bottom-left, like Input's.
//
// A frame: the static layer when it changed, beginFrame, any number of draws, endFrame, then the
// display presents. The world is drawn by the RenderSystem between beginFrame and endFrame;
// screen-space layers (UI) draw after it, in their own FrameSystem::render() with a later module
// order, straight on the output.

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"

#include <optional>
#include <span>

namespace wm {

// A sprite placed on the output.
struct SpriteQuad {
    Vec2 position;                     // pixels: where the sprite's pivot lands
    Vec2 size;                         // pixels: the sprite rect drawn at this size
    float rotation = 0;                // degrees, counter-clockwise about the pivot
    bool flipX = false, flipY = false; // mirrored about the pivot
    Color color = Color::white();      // multiplies the texture; alpha fades it

    bool operator==(const SpriteQuad&) const = default;
};

// A vertex of textured geometry.
struct Vertex {
    Vec2 position; // pixels
    Vec2 uv;       // 0..1 over the sprite's rect, origin bottom-left
    Color color = Color::white();
};

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A mask's shape on the output: the alpha of its sprite, where it lands.
struct MaskShape {
    Sprite sprite;
    SpriteQuad quad;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Pixels of the output.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // `withMasks`: this frame has masked sprites (they need the scene in a texture).
    // `fromLayer`: the frame starts from the static layer's picture rather than the clear colour
    // (without a layer it is cleared as usual).
    virtual void beginFrame(Color clear, bool withMasks, bool fromLayer) = 0;
    virtual void endFrame() = 0;

    // The static layer: a picture of the frame's first, unchanging draws, kept between frames
    // (StaticLayerCache) and drawn before beginFrame. Draws between beginLayer and endLayer go
    // into it, over `clear`; false (nothing redirected) when the back end cannot keep one.
    virtual bool beginLayer(Color clear) = 0;
    virtual void endLayer() = 0;
    // The layer still holds what was last drawn into it (false once the device lost it).
    virtual bool hasLayer() const = 0;

    virtual void drawSprite(const Sprite& sprite, const SpriteQuad& quad) = 0;
    // Shows the sprite only inside (or outside) the union of the masks' shapes.
    virtual void drawSpriteMasked(const Sprite& sprite, const SpriteQuad& quad,
                                  std::span<const MaskShape> masks, MaskInteraction mode) = 0;
    // Triangles: three indices each, into `vertices`.
    virtual void drawGeometry(const Sprite& sprite, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void fillRect(const Rect& pixels, Color color) = 0;
    // Later draws only touch this rectangle (scroll views); nothing to clear it.
    virtual void setClipRect(const std::optional<Rect>& pixels) = 0;

    // Uploads ahead of the first draw, so the first frame does not stall.
    virtual void preload(const std::shared_ptr<Texture>& texture) = 0;
    // The output as drawn so far (read before presenting).
    virtual bool readPixels(Image& out) = 0;
};

} // namespace wm
