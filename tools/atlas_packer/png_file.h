// Reads and writes 8-bit straight-alpha RGBA PNG files.
#pragma once

#include "rgba_image.h"

#include <filesystem>

class PngFile {
public:
    // Both throw std::runtime_error naming the file on failure.
    static void write(const std::filesystem::path& file, const RgbaImage& image);
    static RgbaImage read(const std::filesystem::path& file);
};
