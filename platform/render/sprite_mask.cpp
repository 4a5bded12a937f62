/*
 * Adds an enabled mask to the current RenderSystem, if there is one, and places its sprite through
 * the same helper as visible sprites, so the two line up.
 */
#include "platform/render/sprite_mask.h"

#include "platform/objects/game_object.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/world_sprite.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SpriteMask, [](auto& t) { t.field("sprite", &SpriteMask::sprite); })

Rect SpriteMask::bounds() const {
    return spriteWorldBounds(sprite, transform(), {});
}

std::optional<MaskShape> SpriteMask::shape(const ViewTransform& view) const {
    if (!sprite) return std::nullopt;
    // No flips are passed: a mask is mirrored only by a negative scale.
    return MaskShape{sprite, placeSprite(sprite, transform(), view, {}, Color::white())};
}

void SpriteMask::OnEnable() {
    if (auto* rs = RenderSystem::current()) rs->add(*this);
}

void SpriteMask::OnDisable() {
    if (auto* rs = RenderSystem::current()) rs->remove(*this);
}

} // namespace wm
