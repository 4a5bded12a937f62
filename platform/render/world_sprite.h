#pragma once
// A sprite standing at a transform: its pivot on the transform's position, turned by its
// rotation, sized by its scale (a negative scale mirrors, like a flip).

#include "platform/render/render_backend.h"
#include "platform/render/view_transform.h"

namespace wm {

class Transform;

struct SpriteFlip {
    bool x = false, y = false;
};

SpriteQuad placeSprite(const Sprite& sprite, const Transform& transform, const ViewTransform& view,
                       SpriteFlip flip, Color color);
Rect spriteWorldBounds(const Sprite& sprite, const Transform& transform, SpriteFlip flip);

} // namespace wm
