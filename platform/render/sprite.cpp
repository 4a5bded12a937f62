/*
 * Computes a sprite's extent around its pivot and wraps whole textures as sprites.
 */
#include "platform/render/sprite.h"

namespace wm {

Rect Sprite::localBounds(bool flipX, bool flipY) const {
    Vec2 s = worldSize();
    // Pivot 0.25 on a 4-unit width spans -1 to 3; flipped, it becomes 0.75 and spans -3 to 1.
    float px = flipX ? 1 - pivot.x : pivot.x;
    float py = flipY ? 1 - pivot.y : pivot.y;
    return {{-px * s.x, -py * s.y}, {(1 - px) * s.x, (1 - py) * s.y}};
}

Sprite Sprite::wholeTexture(std::shared_ptr<Texture> texture, float ppu, Vec2 pivot) {
    Sprite s;
    if (!texture) return s;
    s.name = texture->name();
    s.w = texture->width();
    s.h = texture->height();
    s.texture = std::move(texture);
    s.ppu = ppu;
    s.pivot = pivot;
    return s;
}

} // namespace wm
