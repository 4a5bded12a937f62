#include "world/garden_props/changable_sprite.h"

#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(ChangableSprite,
                      [](auto& t) { t.field("Sprites", &ChangableSprite::Sprites); })

void ChangableSprite::Start() {
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
}

SpriteRenderer* ChangableSprite::renderer() {
    // Asked before its own start (a fruit put back in the first frame): look it up now.
    if (!_spriteRenderer) _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    return _spriteRenderer.get();
}

void ChangableSprite::ChangeSprite(const Sprite& sprite) {
    if (auto* r = renderer()) r->sprite = sprite;
}

void ChangableSprite::ChangeSpriteToNext() {
    if (Sprites.empty()) return;
    _spriteIndex = (_spriteIndex + 1) % int(Sprites.size());
    ChangeSprite(Sprites[_spriteIndex]);
}

} // namespace wm
