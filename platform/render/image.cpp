/*
 * Loads, builds and saves pictures as tightly packed 8-bit RGBA rows. Files named .webp that hold
 * WebP data are decoded straight into the picture's pixels, while all others go through an SDL
 * surface and are copied row by row. Strip loading first reads every header to learn the total
 * height, then allocates once and lets several threads decode into separate row ranges. Failures
 * come back as an empty optional or false, with the reason in the caller's error string.
 */
#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <future>
#include <webp/decode.h>

namespace wm {

namespace {
void initImageLoader() {
    // A function-local static is initialised once even when several threads arrive together, so
    // worker threads may load images at the same time. The result of IMG_Init is not kept; a
    // failure shows up later in IMG_Load or IMG_SavePNG.
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)done;
}

// As tall as one WebP may be wide: a page is never larger.
constexpr int kMostStripRows = 16383;

// A WebP file is a RIFF container: "RIFF" at byte 0, four bytes of size, then "WEBP" at byte 8.
// The length test comes first so that neither comparison reads past a short file.
bool isWebp(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

// Straight into the picture's own pixels: through SDL_image the page passed through a surface
// of its own, and each new page of memory costs the thread that first touches it.
std::optional<Image> decodeWebp(const std::vector<std::uint8_t>& bytes, std::string& error) {
    int w = 0, h = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) {
        error = "not a readable WebP image";
        return std::nullopt;
    }
    Image out(w, h);
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.data(),
                            std::size_t(out.pitch()) * std::size_t(h), out.pitch())) {
        error = "the WebP image does not decode";
        return std::nullopt;
    }
    return out;
}

// Rows [y, y + h) of `out`; false when the bytes do not decode to exactly that.
bool decodeWebpRows(const std::vector<std::uint8_t>& bytes, Image& out, int y, int h) {
    // With a width of 100 the pitch is 400 bytes, so a strip starting at row 50 writes from byte
    // 20000. The size handed to the decoder covers this strip's rows alone, which keeps threads
    // working on neighbouring strips out of each other's memory.
    std::size_t offset = std::size_t(y) * std::size_t(out.pitch());
    return WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.data() + offset,
                              std::size_t(out.pitch()) * std::size_t(h), out.pitch()) != nullptr;
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Opening at the end makes tellg return the file's size, so the buffer is allocated once; the
    // seek back to 0 must come before the read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    auto size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}
} // namespace

std::optional<Image> Image::loadStrips(const std::vector<std::filesystem::path>& files,
                                       std::string& error) {
    std::vector<std::vector<std::uint8_t>> bytes;
    std::vector<int> tops;
    int width = 0, height = 0;
    // First pass, headers only: strips of 100, 200 and 50 rows give tops 0, 100 and 300 and a
    // height of 350. No pixel memory is allocated until every strip has been accepted.
    for (auto& file : files) {
        auto b = readBytes(file);
        int w = 0, h = 0;
        if (!b || !isWebp(*b) || !WebPGetInfo(b->data(), b->size(), &w, &h) || w <= 0 || h <= 0) {
            error = file.filename().string() + " is not a readable WebP image";
            return std::nullopt;
        }
        // A width of 0 means no strip has been seen yet, so the first strip sets the width that
        // the rest must match.
        if (width != 0 && w != width) {
            error = fmt::format("{} is {} pixels wide, the strips before it {}",
                                file.filename().string(), w, width);
            return std::nullopt;
        }
        width = w;
        tops.push_back(height);
        height += h;
        if (height > kMostStripRows) {
            error = fmt::format("the strips are more than {} pixels tall", kMostStripRows);
            return std::nullopt;
        }
        bytes.push_back(std::move(*b));
    }
    if (bytes.empty()) {
        error = "no strips";
        return std::nullopt;
    }
    // Allocated before any thread starts and never resized after, since the threads hold
    // references to it. The futures are declared after the picture, the bytes and the tops, so on
    // an early exit they are destroyed first, and their destructors wait for the running decodes.
    Image out(width, height);
    std::vector<std::future<bool>> others;
    auto rows = [&](std::size_t i) {
        int bottom = i + 1 < tops.size() ? tops[i + 1] : height;
        return decodeWebpRows(bytes[i], out, tops[i], bottom - tops[i]);
    };
    // The calling thread decodes strip 0 itself, so four strips start three extra threads and a
    // single strip starts none.
    for (std::size_t i = 1; i < bytes.size(); ++i)
        others.push_back(std::async(std::launch::async, rows, i));
    bool ok = rows(0);
    // get() stands before the test of ok, so every strip is waited for even after one has failed.
    // The first failure found here names its file; others[0] belongs to strip 1, hence i + 1.
    for (std::size_t i = 0; i < others.size(); ++i)
        if (!others[i].get() && ok) {
            ok = false;
            error = files[i + 1].filename().string() + " does not decode";
        }
    if (!ok && error.empty()) error = files[0].filename().string() + " does not decode";
    if (!ok) return std::nullopt;
    return out;
}

// Negative sizes become 0, giving an empty picture. The vector starts zeroed, which already is
// transparent black, so the default fill needs no second pass over the pixels.
Image::Image(int width, int height, Rgba fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(std::size_t(width_) * std::size_t(height_) * 4) {
    if (fill != Rgba{}) fillRect(0, 0, width_, height_, fill);
}

// In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Writes outside the picture are ignored, so shapes may be drawn partly over the edge.
void Image::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Clips to the picture first: x = -2 with w = 5 fills columns 0 to 2. A width or height of zero or
// less leaves the loops without a step. The colour replaces what was there, alpha included, with
// no blending.
void Image::fillRect(int x, int y, int w, int h, Rgba c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            setPixel(xx, yy, c);
}

std::optional<Image> Image::load(const std::filesystem::path& file, std::string& error) {
    // The extension is only a hint, and the bytes decide. A .webp file that cannot be read or
    // holds another format falls through to SDL_image, which then supplies the picture or the
    // error text.
    if (file.extension() == ".webp") {
        auto bytes = readBytes(file);
        if (bytes && isWebp(*bytes)) return decodeWebp(*bytes, error);
    }
    initImageLoader();
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // PNGs with alpha usually arrive in our byte order already: skip the conversion then.
    SDL_Surface* rgba = loaded;
    // The loaded surface is freed whether or not the conversion succeeds, so after this block only
    // rgba is owned, and the null test below covers a failed conversion.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: its pitch can be larger than width *
    // 4, while the picture's rows have no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(out.pitch()),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        std::size_t(y) * std::size_t(rgba->pitch),
                    std::size_t(out.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool Image::savePng(const std::filesystem::path& file, std::string& error) const {
    if (empty()) {
        error = "the image is empty";
        return false;
    }
    initImageLoader();
    // The surface borrows the picture's pixels instead of copying them, and freeing it leaves them
    // alone. The const_cast is needed only for SDL's signature, as saving just reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(data()), width_, height_, 32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

void Image::endWorkerThread() {
    SDL_TLSCleanup();
}

Image Image::checker(int width, int height, int cell, Rgba a, Rgba b) {
    Image out(width, height);
    // A cell below 1 would divide by zero in the loop. With cell 8, pixel (8, 0) gives 1 + 0, odd,
    // so b; pixel (8, 8) gives 1 + 1, even, so a.
    cell = std::max(1, cell);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, ((x / cell + y / cell) % 2) == 0 ? a : b);
    return out;
}

Image Image::silhouette() const {
    Image out = *this;
    // Steps over whole pixels and writes the first three bytes; the fourth, alpha, keeps the value
    // copied from this picture.
    for (std::size_t i = 0; i < out.pixels_.size(); i += 4) {
        out.pixels_[i] = out.pixels_[i + 1] = out.pixels_[i + 2] = 255;
    }
    return out;
}

} // namespace wm
