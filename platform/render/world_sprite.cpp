/*
 * Places a sprite at a Transform, either as a quad in output pixels for drawing or as an
 * axis-aligned box in world units. Both turn a negative scale into a flip and size by its absolute
 * value, so they agree.
 */
#include "platform/render/world_sprite.h"

#include "platform/objects/transform.h"

#include <cmath>

namespace wm {

SpriteQuad placeSprite(const Sprite& sprite, const Transform& transform, const ViewTransform& view,
                       SpriteFlip flip, Color color) {
    Vec2 scale = transform.lossyScale();
    Vec2 size = sprite.worldSize();
    SpriteQuad q;
    q.position = view.toPixels(transform.position().xy());
    q.size = {size.x * std::abs(scale.x) * view.scale().x,
              size.y * std::abs(scale.y) * view.scale().y};
    q.rotation = transform.rotation();
    // A flip and a negative scale cancel out: flip.x with scale.x at -2 gives false, at twice the
    // width.
    q.flipX = flip.x != (scale.x < 0);
    q.flipY = flip.y != (scale.y < 0);
    q.color = color;
    return q;
}

Rect spriteWorldBounds(const Sprite& sprite, const Transform& transform, SpriteFlip flip) {
    Vec2 scale = transform.lossyScale();
    Vec2 pos = transform.position().xy();
    if (!sprite) return {pos, pos};
    Rect local = sprite.localBounds(flip.x != (scale.x < 0), flip.y != (scale.y < 0));
    Vec2 s{std::abs(scale.x), std::abs(scale.y)};
    float rot = transform.rotation();
    Rect out{pos, pos};
    bool first = true;
    // The box encloses the four turned corners: a 2 by 2 sprite with a centred pivot at 45 degrees
    // spans about 2.83 each way.
    for (float x : {local.min.x, local.max.x})
        for (float y : {local.min.y, local.max.y}) {
            Vec2 p = pos + rotateDegrees({x * s.x, y * s.y}, rot);
            // Starts from a corner, because a pivot outside the sprite would otherwise stretch the
            // box to the position.
            if (first) out = {p, p};
            out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
            out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
            first = false;
        }
    return out;
}

} // namespace wm
