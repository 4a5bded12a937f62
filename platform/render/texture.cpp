/*
 * Gives each Texture a process-wide id and counts its image replacements.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace wm {

namespace {
// Starts at 1 because the SDL texture cache uses 0 for no texture; atomic, so Textures made on
// different threads get different ids.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(Image image, std::string name)
    : id_(g_nextTextureId++), name_(std::move(name)), image_(std::move(image)) {}

void Texture::replace(Image image) {
    image_ = std::move(image);
    ++version_;
}

} // namespace wm
