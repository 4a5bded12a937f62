/*
 * Converts the atlas manifest to JSON text and back. write takes the fields as they are, and read
 * fetches the required ones through field, so a missing or mistyped key is reported with its file
 * and, inside a sprite, the sprite's name. Only presence and type are tested here; whether rects,
 * pivots and sizes make sense is left to AtlasChecker.
 */
#include "atlas_manifest.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Whole numbers stay integers in the file, so "ppu":100 rather than 100.0.
ordered_json number(double v) {
    // So 100.0 is written as 100 while 0.5 stays a fraction. The limit keeps the cast well within
    // the range of long long.
    if (std::floor(v) == v && std::abs(v) < 1e9) return static_cast<long long>(v);
    return v;
}

template <typename T>
T field(const json& object, const char* key, const std::string& where) {
    // A value that is not an object counts as lacking the key, so a sprite entry such as 5 is
    // reported as missing "x".
    if (!object.is_object() || !object.contains(key))
        throw std::runtime_error(where + ": missing \"" + key + "\"");
    try {
        return object.at(key).get<T>();
    } catch (const json::exception&) {
        throw std::runtime_error(where + ": \"" + key + "\" has the wrong type");
    }
}

} // namespace

void AtlasManifest::write(const std::filesystem::path& file) const {
    // The ordered type keeps keys in the order they are added, and sprites come sorted by name, so
    // equal manifests give equal text.
    ordered_json root;
    root["atlas"] = atlas;
    root["image"] = image;
    root["width"] = width;
    root["height"] = height;
    root["padding"] = padding;
    // Created as an object so that an atlas without sprites is written as {} and not as null,
    // which read would refuse.
    ordered_json list = ordered_json::object();
    for (const auto& [name, s] : sprites) {
        list[name] = ordered_json{{"x", s.x},
                                  {"y", s.y},
                                  {"w", s.w},
                                  {"h", s.h},
                                  {"pivot", {number(s.pivot[0]), number(s.pivot[1])}},
                                  {"ppu", number(s.ppu)}};
    }
    root["sprites"] = std::move(list);
    std::ofstream out(file, std::ios::trunc);
    out << root.dump(1, '\t') << '\n';
    // One test after writing covers a failed open too, since the stream stays in its failed state.
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

AtlasManifest AtlasManifest::read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    const json root = json::parse(in, nullptr, false);
    const std::string where = file.string();
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error(where + ": is not a JSON object");
    AtlasManifest m;
    m.atlas = field<std::string>(root, "atlas", where);
    m.image = field<std::string>(root, "image", where);
    m.width = field<int>(root, "width", where);
    m.height = field<int>(root, "height", where);
    m.padding = field<int>(root, "padding", where);
    // field returns a copy, and binding it to a const reference keeps that copy alive until the
    // function ends.
    const json& sprites = field<json>(root, "sprites", where);
    if (!sprites.is_object()) throw std::runtime_error(where + ": \"sprites\" is not an object");
    for (const auto& [name, j] : sprites.items()) {
        const std::string at = where + ": sprite \"" + name + "\"";
        ManifestSprite s;
        s.x = field<int>(j, "x", at);
        s.y = field<int>(j, "y", at);
        s.w = field<int>(j, "w", at);
        s.h = field<int>(j, "h", at);
        s.pivot = field<std::array<double, 2>>(j, "pivot", at);
        s.ppu = field<double>(j, "ppu", at);
        m.sprites[name] = s;
    }
    return m;
}
