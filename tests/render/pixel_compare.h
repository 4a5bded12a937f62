#pragma once
// For tests that draw the same thing through two paths and require the same pixels.

#include "platform/render/image.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <random>

namespace wm::test {

// Every alpha level, fully clear and fully opaque texels among them, so rounding shows.
inline std::shared_ptr<Texture> noiseTexture(unsigned seed, int width, int height) {
    std::mt19937 random(seed);
    Image image(width, height);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            auto byte = [&] { return std::uint8_t(random() & 0xff); };
            std::uint8_t a = (x % 7 == 0) ? 0 : (x % 5 == 0) ? 255 : byte();
            image.setPixel(x, y, {byte(), byte(), byte(), a});
        }
    return Texture::create(std::move(image), "noise");
}

// Pixels that differ; -1 when the sizes do.
inline int differingPixels(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += !(a.pixel(x, y) == b.pixel(x, y));
    return n;
}

} // namespace wm::test
