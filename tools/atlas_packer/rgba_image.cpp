/*
 * Allocates, pastes and scans pixels held row by row in one vector.
 */
#include "rgba_image.h"

#include <algorithm>

// Negative sides become 0. The buffer size uses the clamped members, so they must stay declared
// before pixels_.
RgbaImage::RgbaImage(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// Overwrites the target pixels, alpha included; nothing is blended.
void RgbaImage::blit(const RgbaImage& source, int x, int y) {
    for (int sy = 0; sy < source.height(); ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width(); ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            at(tx, ty) = source.at(sx, sy);
        }
    }
}

bool RgbaImage::hasVisiblePixel() const {
    return std::any_of(pixels_.begin(), pixels_.end(), [](const Rgba& p) { return p.a != 0; });
}
