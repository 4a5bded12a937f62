/*
 * Writes a chosen sprite into the SpriteRenderer on the same object. Both change methods
 * initialize on demand, so a caller such as FlowersDispatcher can use them on a fresh copy without
 * waiting for Start.
 */
#include "world/dispatchers/sprite_changer.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SpriteChanger, [](auto& t) { t.field("Sprites", &SpriteChanger::Sprites); })

void SpriteChanger::Initialize() {
    _initialized = true;
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    // Records whatever the renderer shows at the time of this call.
    if (auto r = _spriteRenderer.lock()) _initialSprite = r->sprite;
}

void SpriteChanger::ChangeSprite(int spriteNo) {
    if (!_initialized) Initialize();
    auto r = _spriteRenderer.lock();
    // Without a renderer the request is dropped silently, before the index is checked.
    if (!r) return;
    if (spriteNo < 0 || spriteNo >= int(Sprites.size())) {
        Log::warning("'{}': SpriteChanger has no sprite {} of {}", gameObject().path(), spriteNo,
                     Sprites.size());
        return;
    }
    r->sprite = Sprites[spriteNo];
}

void SpriteChanger::ChangeToInitialSprite() {
    if (!_initialized) Initialize();
    if (auto r = _spriteRenderer.lock()) r->sprite = _initialSprite;
}

} // namespace wm
