#pragma once
// One texture atlas: a page of pixels and the named sprite rectangles on it, read from the
// packer's <atlas>.json beside <atlas>.png.

#include "platform/render/sprite.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class Atlas {
public:
    struct Frame {
        int x = 0, y = 0, w = 0, h = 0; // pixels, origin top-left
        Vec2 pivot{0.5f, 0.5f};         // normalised, origin bottom-left
        float ppu = 100;
    };

    Atlas(std::string name, std::shared_ptr<Texture> texture, std::map<std::string, Frame> frames);

    struct Loaded {
        std::shared_ptr<Atlas> atlas;      // null when the manifest is unreadable
        std::vector<std::string> warnings; // each names the file or sprite
    };

    // Decodes a page the description says is width x height by calling `decode`, which it may
    // wait to do; a plain call of `decode` when none is given.
    using Decode = std::function<std::optional<Image>(std::string& error)>;
    using PageLoader = std::function<std::optional<Image>(
        int width, int height, const Decode& decode, std::string& error)>;

    // Reads a manifest and its image. An image that does not load is replaced by a checker of
    // the atlas's size, so its sprites still show where they belong; bad sprite entries are
    // skipped. Logs nothing, so it may run on any thread.
    static Loaded read(const std::filesystem::path& manifest, const PageLoader& loadPage = {});
    // read() with its warnings logged.
    static std::shared_ptr<Atlas> load(const std::filesystem::path& manifest);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    std::optional<Sprite> sprite(const std::string& spriteName) const;
    std::size_t spriteCount() const { return frames_.size(); }
    std::vector<std::string> spriteNames() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Frame> frames_;
};

} // namespace wm
