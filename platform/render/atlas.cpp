/*
 * Turns an atlas description in JSON and its page image into one texture with named sprite
 * rectangles. Reading collects warnings instead of logging them, so the caller chooses the thread
 * that logs; load is the variant that logs at once. Failures are graded: a bad description gives
 * no atlas, a bad image gives a checker page, and a bad sprite entry drops just that sprite. The
 * finished atlas then answers lookups with sprites that share its texture.
 */
#include "platform/render/atlas.h"

#include "platform/core/log.h"
#include "platform/core/resources.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace wm {

namespace {

using Json = nlohmann::json;

// The contains test must come first, because a const Json may not be indexed with a key it lacks.
// A number written as 2.0 is parsed as a float and refused.
bool isInt(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_number_integer();
}

std::optional<Atlas::Frame> readFrame(const Json& j, int width, int height, std::string& why) {
    if (!j.is_object() || !isInt(j, "x") || !isInt(j, "y") || !isInt(j, "w") || !isInt(j, "h")) {
        why = "needs whole numbers x, y, w, h";
        return std::nullopt;
    }
    Atlas::Frame f;
    f.x = j["x"].get<int>();
    f.y = j["y"].get<int>();
    f.w = j["w"].get<int>();
    f.h = j["h"].get<int>();
    // Touching the edge is allowed: on a page 128 wide, x 100 with w 28 ends at 128 and passes,
    // while w 29 is refused.
    if (f.w <= 0 || f.h <= 0 || f.x < 0 || f.y < 0 || f.x + f.w > width || f.y + f.h > height) {
        why = "its rectangle lies outside the image";
        return std::nullopt;
    }
    // Without a ppu the frame keeps its default of 100; a ppu that is present but wrong fails the
    // whole entry instead of falling back.
    if (j.contains("ppu")) {
        if (!j["ppu"].is_number() || !std::isfinite(j["ppu"].get<double>()) ||
            j["ppu"].get<double>() <= 0) {
            why = "ppu must be a positive number";
            return std::nullopt;
        }
        f.ppu = j["ppu"].get<float>();
    }
    // The pivot has no range check, so a point outside the sprite, such as 1.5, is accepted.
    if (j.contains("pivot")) {
        const Json& p = j["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
            !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
            why = "pivot must be two numbers";
            return std::nullopt;
        }
        f.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    return f;
}

Image placeholderPage(int width, int height) {
    // The sizes can come straight from the description, where zero and negative numbers get
    // through, so each is raised to at least 1.
    return Image::checker(std::max(1, width), std::max(1, height), 16, {255, 0, 255, 255},
                          {255, 255, 255, 255});
}

} // namespace

Atlas::Atlas(std::string name, std::shared_ptr<Texture> texture,
             std::map<std::string, Frame> frames)
    : name_(std::move(name)), texture_(std::move(texture)), frames_(std::move(frames)) {}

std::shared_ptr<Atlas> Atlas::load(const std::filesystem::path& manifest) {
    auto loaded = read(manifest);
    for (auto& w : loaded.warnings)
        Log::warning("{}", w);
    return loaded.atlas;
}

Atlas::Loaded Atlas::read(const std::filesystem::path& manifest) {
    Loaded out;
    auto warn = [&out](std::string line) { out.warnings.push_back(std::move(line)); };
    auto text = Resources::readText(manifest);
    if (!text) {
        warn(fmt::format("atlas {}: cannot read the file", manifest.string()));
        return out;
    }
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next test catches.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object() ||
        !isInt(j, "width") || !isInt(j, "height")) {
        warn(fmt::format("atlas {}: not an atlas description (needs width, height and sprites)",
                         manifest.string()));
        return out;
    }
    std::string name = j.contains("atlas") && j["atlas"].is_string() ? j["atlas"].get<std::string>()
                                                                     : manifest.stem().string();
    int width = j["width"].get<int>(), height = j["height"].get<int>();
    std::string imageName = j.contains("image") && j["image"].is_string()
                                ? j["image"].get<std::string>()
                                : manifest.stem().string() + ".png";
    auto imageFile = manifest.parent_path() / imageName;
    std::vector<std::filesystem::path> strips;
    if (j.contains("strips") && j["strips"].is_array()) {
        for (auto& s : j["strips"])
            strips.push_back(manifest.parent_path() / (s.is_string() ? s.get<std::string>() : ""));
        // When strips are listed this path is never opened and only labels the warnings: hero.json
        // gives "hero strips".
        imageFile = manifest.parent_path() / (manifest.stem().string() + " strips");
    }
    // Captures copies, because the texture receives this reader too and may call it after read has
    // returned.
    auto readPage = [imageFile, strips](std::string& error) {
        return strips.empty() ? Image::load(imageFile, error) : Image::loadStrips(strips, error);
    };

    std::string error;
    auto image = readPage(error);
    if (!image) {
        warn(fmt::format("atlas '{}': image {} did not load ({}); its sprites show a placeholder",
                         name, imageFile.string(), error));
        image = placeholderPage(width, height);
    } else if (image->width() != width || image->height() != height) {
        // A page of another size is still used; the sprite rectangles are checked against the real
        // image below, so those that no longer fit are skipped.
        warn(fmt::format("atlas '{}': image {} is {}x{}, the description says {}x{}", name,
                         imageFile.string(), image->width(), image->height(), width, height));
    }

    std::map<std::string, Frame> frames;
    for (auto& [spriteName, sj] : j["sprites"].items()) {
        std::string why;
        auto frame = readFrame(sj, image->width(), image->height(), why);
        if (!frame) {
            warn(fmt::format("atlas '{}': sprite '{}' skipped: {}", name, spriteName, why));
            continue;
        }
        frames[spriteName] = *frame;
    }
    // Taken now because the next statement moves the image away.
    int pageW = image->width(), pageH = image->height();
    // Lets the texture get its pixels again from disk. If that fails, a checker of the same size
    // takes their place and the error text is dropped.
    auto texture = Texture::create(std::move(*image), name, [readPage, pageW, pageH] {
        std::string again;
        auto reread = readPage(again);
        return reread ? std::move(*reread) : placeholderPage(pageW, pageH);
    });
    out.atlas = std::make_shared<Atlas>(name, std::move(texture), std::move(frames));
    return out;
}

std::optional<Sprite> Atlas::sprite(const std::string& spriteName) const {
    auto it = frames_.find(spriteName);
    if (it == frames_.end()) return std::nullopt;
    Sprite s;
    // Shares ownership, so the sprite stays drawable after the atlas itself is gone.
    s.texture = texture_;
    s.name = name_ + "/" + spriteName;
    s.x = it->second.x;
    s.y = it->second.y;
    s.w = it->second.w;
    s.h = it->second.h;
    s.pivot = it->second.pivot;
    s.ppu = it->second.ppu;
    return s;
}

std::vector<std::string> Atlas::spriteNames() const {
    std::vector<std::string> out;
    for (auto& [n, f] : frames_)
        out.push_back(n);
    return out;
}

} // namespace wm
