#pragma once
// Draws one sprite at its object's transform: tinted, faded, flipped, sorted, optionally shown
// only inside or outside the scene's sprite masks.

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace wm {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white(); // tint; alpha fades
    bool flipX = false, flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;

    Rect bounds() const override;
    void draw(RenderContext& context) override;
    bool usesMask() const override { return maskInteraction != MaskInteraction::None; }
    bool layerKey(const ViewTransform& view, LayerKey& key) const override;
};

} // namespace wm
