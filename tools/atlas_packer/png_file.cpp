/*
 * Moves RgbaImage pixels to and from PNG files through libpng's simplified API. The RGBA format
 * matches the four packed bytes of a pixel, so libpng works directly on the image's own buffer.
 * Failures become exceptions that carry libpng's message.
 */
#include "png_file.h"

#include <cstring>
#include <png.h>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const char* what, const png_image& png) {
    throw std::runtime_error(file.string() + ": " + what + ": " + png.message);
}

} // namespace

void PngFile::write(const std::filesystem::path& file, const RgbaImage& image) {
    png_image png;
    // libpng expects a zeroed struct with its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.bytes(), 0, nullptr))
        fail(file, "cannot write", png);
}

RgbaImage PngFile::read(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) fail(file, "cannot read", png);
    // The first read call fills in the file's own format. Overriding it here makes libpng convert,
    // say, a greyscale file to the four bytes per pixel that the buffer is sized for.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.bytes(), 0, nullptr))
        fail(file, "cannot decode", png);
    return image;
}
