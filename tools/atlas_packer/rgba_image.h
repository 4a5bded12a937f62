// An 8-bit RGBA picture with straight (not premultiplied) alpha, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba& at(int x, int y) { return pixels_[index(x, y)]; }
    const Rgba& at(int x, int y) const { return pixels_[index(x, y)]; }

    // Copies `source` with its top-left corner at (x, y); pixels falling outside are dropped.
    void blit(const RgbaImage& source, int x, int y);

    bool hasVisiblePixel() const;

    const std::uint8_t* bytes() const {
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

static_assert(sizeof(Rgba) == 4, "pixels are written to PNG rows as packed bytes");
