/*
 * Holds pixels with the id and version that tell back ends whether their copy is current. With a
 * source, releasePixels() empties image_ and image() refills it, while width_ and height_ keep the
 * size meanwhile.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace wm {

namespace {
// Starts at 1, leaving 0 free to mean no texture, as in SdlTextureCache.
std::atomic<std::uint64_t> g_nextTextureId{1};
std::atomic<std::uint64_t> g_destroyed{0};
} // namespace

Texture::Texture(Image image, std::string name, Source source)
    : id_(g_nextTextureId++), name_(std::move(name)), width_(image.width()),
      height_(image.height()), image_(std::move(image)), source_(std::move(source)) {}

Texture::~Texture() {
    g_destroyed.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Texture::destroyedCount() {
    return g_destroyed.load(std::memory_order_relaxed);
}

const Image& Texture::image() const {
    if (image_.empty() && source_ && width_ > 0 && height_ > 0) {
        Image again = source_();
        // A file changed under a running game must not change the size sprites were cut for.
        if (again.width() == width_ && again.height() == height_)
            image_ = std::move(again);
        else
            image_ = Image(width_, height_);
    }
    return image_;
}

void Texture::replace(Image image) {
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    // The id stays, so only this step makes back ends upload again.
    ++version_;
}

bool Texture::releasePixels() {
    if (!source_ || image_.empty()) return false;
    image_ = Image();
    return true;
}

} // namespace wm
