#pragma once
// A picture the renderer may draw from: an atlas page, a line of UI text. Back ends upload it once
// and again whenever its version changes; the id tells textures apart across back ends.

#include "platform/render/image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace wm {

class Texture {
public:
    Texture(Image image, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(Image image, std::string name) {
        return std::make_shared<Texture>(std::move(image), std::move(name));
    }

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    const std::string& name() const { return name_; }
    const Image& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // New pixels (UI text that changed); back ends upload them before the next draw.
    void replace(Image image);

private:
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    std::string name_;
    Image image_;
};

} // namespace wm
