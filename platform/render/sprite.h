#pragma once
// A sprite: a rectangle of a texture (usually an atlas page) with its pivot and its pixels per
// world unit. A value type: copy it freely; it keeps its texture alive. Scene data names sprites
// "atlas/name" (see AtlasLibrary); an empty Sprite draws nothing.

#include "platform/core/math.h"
#include "platform/render/texture.h"

#include <memory>
#include <string>

namespace wm {

struct Sprite {
    std::shared_ptr<Texture> texture; // null: no sprite
    std::string name;                 // as referenced, for log lines
    int x = 0, y = 0, w = 0, h = 0;   // pixels in the texture, origin top-left
    Vec2 pivot{0.5f, 0.5f};           // normalised over the rect, origin bottom-left
    float ppu = 100;                  // pixels per world unit

    explicit operator bool() const { return texture && w > 0 && h > 0 && ppu > 0; }
    // World units at scale 1.
    Vec2 worldSize() const { return ppu > 0 ? Vec2{float(w) / ppu, float(h) / ppu} : Vec2{}; }
    // Bounds around the pivot at scale 1, world units; flips mirror them about the pivot.
    Rect localBounds(bool flipX = false, bool flipY = false) const;

    // The whole of a texture as one sprite.
    static Sprite wholeTexture(std::shared_ptr<Texture> texture, float ppu = 100,
                               Vec2 pivot = {0.5f, 0.5f});

    bool operator==(const Sprite& o) const {
        return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h &&
               pivot == o.pivot && ppu == o.ppu;
    }
};

} // namespace wm
