/*
 * Fills one atlas picture sprite by sprite, clamping each target pixel back into the sprite: for x
 * = 10 and padding 2, columns 8 and 9 repeat the sprite's column 0.
 */
#include "atlas_compositor.h"

#include <algorithm>

AtlasCompositor::AtlasCompositor(int width, int height, int padding)
    : atlas_(width, height), padding_(padding) {}

void AtlasCompositor::place(const RgbaImage& sprite, int x, int y) {
    const int w = sprite.width();
    const int h = sprite.height();
    for (int ty = y - padding_; ty < y + h + padding_; ++ty) {
        if (ty < 0 || ty >= atlas_.height()) continue;
        const int sy = std::clamp(ty - y, 0, h - 1);
        for (int tx = x - padding_; tx < x + w + padding_; ++tx) {
            if (tx < 0 || tx >= atlas_.width()) continue;
            atlas_.at(tx, ty) = sprite.at(std::clamp(tx - x, 0, w - 1), sy);
        }
    }
}
