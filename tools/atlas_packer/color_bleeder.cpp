/*
 * Spreads colour from pixels with nonzero alpha into the fully transparent ones around them, one
 * ring per pass, leaving alpha at 0. A mask kept apart from the image records which pixels hold
 * usable colour, because alpha cannot tell a filled transparent pixel from an untouched one. Each
 * pass updates the mask only after its scan, so the result does not depend on scan order.
 */
#include "color_bleeder.h"

#include <vector>

namespace {

struct Accumulator {
    int r = 0, g = 0, b = 0, n = 0;
    void add(const Rgba& p) {
        r += p.r;
        g += p.g;
        b += p.b;
        ++n;
    }
};

} // namespace

void ColorBleeder::bleed(RgbaImage& image, int passes) {
    const int w = image.width();
    const int h = image.height();
    std::vector<char> known(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto isKnown = [&](int x, int y) -> char& {
        return known[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            isKnown(x, y) = image.at(x, y).a != 0;

    for (int pass = 0; pass < passes; ++pass) {
        std::vector<std::pair<int, int>> grown;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (isKnown(x, y)) continue;
                Accumulator sum;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && isKnown(nx, ny))
                            sum.add(image.at(nx, ny));
                    }
                if (sum.n == 0) continue;
                // The division truncates: reds of 200 and 0 average to 100.
                image.at(x, y) = Rgba{static_cast<std::uint8_t>(sum.r / sum.n),
                                      static_cast<std::uint8_t>(sum.g / sum.n),
                                      static_cast<std::uint8_t>(sum.b / sum.n), 0};
                grown.emplace_back(x, y);
            }
        }
        // Nothing grew, so either every pixel has colour or none does, and more passes would
        // change nothing.
        if (grown.empty()) return;
        for (auto [x, y] : grown)
            isKnown(x, y) = 1;
    }
}
