#pragma once
// A picture in memory: 8-bit RGBA, straight alpha, rows top to bottom. Atlases, screenshots and
// test pictures all pass through it, so game code and tests never touch SDL surfaces.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wm {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int pitch() const { return width_ * 4; } // bytes per row

    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    // Pixel at column x, row y counted from the top; out of range reads transparent black.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);

    // PNG (or any format SDL_image reads); nothing, with `error` set, when it cannot be read.
    static std::optional<Image> load(const std::filesystem::path& file, std::string& error);
    // One picture from WebP strips of its full width, stacked top to bottom, decoded side by side
    // on as many threads.
    static std::optional<Image> loadStrips(const std::vector<std::filesystem::path>& files,
                                           std::string& error);
    bool savePng(const std::filesystem::path& file, std::string& error) const;
    // Frees what the loader keeps per thread (SDL's error text); the last call of a worker
    // thread that loaded images, never of the main thread.
    static void endWorkerThread();

    // Squares of `cell` pixels alternating between a and b, starting with a at the top-left.
    static Image checker(int width, int height, int cell, Rgba a, Rgba b);
    // Same alpha, every colour white: the shape of the picture, for masks.
    Image silhouette() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace wm
