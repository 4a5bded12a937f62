/*
 * Turns an SVG file into straight-alpha pixels. rasterize loads the document with librsvg, derives
 * the pixel size from the document size and scale, draws onto a cairo surface and converts the
 * result. The library objects are held by unique_ptrs with matching deleters, so they are released
 * even when fail throws partway through.
 */
#include "svg_rasterizer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Drops the GObject reference that loading the file hands to the caller.
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes ownership of error: its message is copied before it is freed, and the throw comes last. A
// null error means there is no library detail to add.
[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what, GError* error) {
    std::string message = file.string() + ": " + what;
    if (error != nullptr) {
        message += ": ";
        message += error->message;
        g_error_free(error);
    }
    throw std::runtime_error(message);
}

// The document size in SVG pixels: width/height when absolute, else the viewBox.
void documentSize(RsvgHandle* handle, const std::filesystem::path& file, double& w, double& h) {
    // A document with a zero width or height also falls through to the viewBox.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return;
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        w = viewBox.width;
        h = viewBox.height;
        return;
    }
    fail(file, "has no usable size (give the root <svg> width/height in px or a viewBox)", nullptr);
}

// Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// The cap at 255 covers a channel larger than its alpha. Alpha must not be 0, which the caller
// ensures.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(
        std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

RgbaImage toStraightAlpha(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // The stride is in bytes and may be longer than the pixels of a row, so row starts are
    // computed from it and not from the width.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Cairo's ARGB32 is a native-endian word with colour premultiplied by alpha.
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // The new image is already transparent black, and dividing by this alpha would be
            // undefined.
            if (a == 0) continue;
            image.at(x, y) =
                Rgba{unpremultiply((p >> 16) & 0xff, a), unpremultiply((p >> 8) & 0xff, a),
                     unpremultiply(p & 0xff, a), static_cast<std::uint8_t>(a)};
        }
    }
    return image;
}

} // namespace

RgbaImage SvgRasterizer::rasterize(const std::filesystem::path& file, double scale) const {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle) fail(file, "does not parse", error);

    double docW = 0, docH = 0;
    documentSize(handle.get(), file, docW, docH);
    // Rounds up so that a partial pixel keeps its column: 10.5 becomes 11. The small subtraction
    // absorbs floating-point noise, so 30.0000000001 stays 30 instead of gaining an empty column.
    const int w = static_cast<int>(std::ceil(docW * scale - 1e-6));
    const int h = static_cast<int>(std::ceil(docH * scale - 1e-6));
    if (w < 1 || h < 1 || w > maxSide_ || h > maxSide_) {
        fail(file,
             "renders at " + std::to_string(w) + "x" + std::to_string(h) + " px, outside 1.." +
                 std::to_string(maxSide_),
             nullptr);
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        fail(file, "cannot allocate its surface", nullptr);
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // The scale takes effect here, through the viewport size; the cairo context itself is left
    // unscaled.
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error))
        fail(file, "does not render", error);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    return toStraightAlpha(surface.get());
}
