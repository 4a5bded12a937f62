// Renders one SVG file with librsvg + cairo into a straight-alpha RGBA image.
#pragma once

#include "rgba_image.h"

#include <filesystem>

class SvgRasterizer {
public:
    explicit SvgRasterizer(int maxSide) : maxSide_(maxSide) {}

    // `scale` 1 renders one SVG pixel (width/height attributes, else the viewBox) as one image
    // pixel. Throws std::runtime_error naming the file when it does not parse or render.
    RgbaImage rasterize(const std::filesystem::path& file, double scale) const;

private:
    int maxSide_;
};
