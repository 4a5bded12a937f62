/*
 * Places a sprite through its transform and hands the quad to the back end, plain or cut by masks.
 * draw() and layerKey() build that quad with the same placeSprite call, so equal keys in two
 * frames mean the same drawing.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/world_sprite.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_ENUM_NAMES(MaskInteraction, {{"None", MaskInteraction::None},
                                {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
                                {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}})

WM_REGISTER_COMPONENT(SpriteRenderer, [](auto& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("maskInteraction", &SpriteRenderer::maskInteraction);
    registerRendererFields(t);
})

Rect SpriteRenderer::bounds() const {
    return spriteWorldBounds(sprite, transform(), {flipX, flipY});
}

bool SpriteRenderer::layerKey(const ViewTransform& view, LayerKey& key) const {
    // Masked sprites get no key: it says nothing of the mask shapes, so a moving mask would go
    // unnoticed.
    if (!sprite || usesMask()) return false;
    // The version is included because replace() changes a texture's pixels under the same id.
    key = {sprite.texture->id(),
           sprite.texture->version(),
           sprite.x,
           sprite.y,
           sprite.w,
           sprite.h,
           placeSprite(sprite, transform(), view, {flipX, flipY}, color)};
    return true;
}

void SpriteRenderer::draw(RenderContext& context) {
    if (!sprite) return;
    SpriteQuad quad = placeSprite(sprite, transform(), context.view, {flipX, flipY}, color);
    if (maskInteraction == MaskInteraction::None)
        context.backend.drawSprite(sprite, quad);
    else
        context.backend.drawSpriteMasked(sprite, quad, context.masks.masksFor(transform()),
                                         maskInteraction);
}

} // namespace wm
