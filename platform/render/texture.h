#pragma once
// A picture the renderer may draw from: an atlas page, a line of UI text. Back ends upload it once
// and again whenever its version changes; the id tells textures apart across back ends.
//
// A texture read from a file can let its pixels go once a back end holds them (atlas pages are
// most of the game's memory); image() reads the file again if they are asked for later (a second
// back end, a mask's silhouette).

#include "platform/render/image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace wm {

class Texture {
public:
    // Pixels again after releasePixels(); runs on the main thread.
    using Source = std::function<Image()>;

    Texture(Image image, std::string name, Source source = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(Image image, std::string name, Source source = {}) {
        return std::make_shared<Texture>(std::move(image), std::move(name), std::move(source));
    }

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    const std::string& name() const { return name_; }
    // The pixels, read again from the source when they were released.
    const Image& image() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // New pixels (UI text that changed); back ends upload them before the next draw.
    void replace(Image image);

    // Drops the pixels when a source can give them back; true if they went.
    bool releasePixels();
    bool holdsPixels() const { return !image_.empty(); }

    // Counts textures destroyed in this process, so back ends know when to drop their copies.
    static std::uint64_t destroyedCount();

private:
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    std::string name_;
    int width_ = 0, height_ = 0;
    mutable Image image_;
    Source source_;
};

} // namespace wm
