/*
 * Reads the optional settings of an atlas and works out the pivot and scale of each sprite from
 * them. load runs the same reader over the root object, for the defaults, and over each entry of
 * "sprites", for the overrides. A single bad value is skipped and noted in the warnings, which the
 * caller has to fetch, whereas a file that is no JSON object throws. settingsFor then merges these
 * layers with what the SVG itself says.
 */
#include "atlas_config.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::json;

// Reads one settings object, reporting unusable values rather than guessing.
struct OverrideReader {
    // Refers to the list inside the config being loaded, so a reader must not outlive that config.
    std::vector<std::string>& warnings;
    AtlasConfig::Override read(const json& j, const std::string& where) const;
};

AtlasConfig::Override OverrideReader::read(const json& j, const std::string& where) const {
    AtlasConfig::Override o;
    // The two keys are judged separately, so a bad pivot does not cost the object its valid scale.
    if (j.contains("pivot")) {
        const json& p = j["pivot"];
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() && p[0] >= 0 &&
            p[0] <= 1 && p[1] >= 0 && p[1] <= 1) {
            o.pivot = std::array<double, 2>{p[0].get<double>(), p[1].get<double>()};
        } else {
            warnings.push_back(where + ": \"pivot\" must be two numbers in 0..1; ignored");
        }
    }
    if (j.contains("scale")) {
        const json& s = j["scale"];
        if (s.is_number() && s.get<double>() > 0 && s.get<double>() <= 8) {
            o.scale = s.get<double>();
        } else {
            warnings.push_back(where + ": \"scale\" must be a number in (0, 8]; ignored");
        }
    }
    return o;
}

AtlasConfig AtlasConfig::load(const std::filesystem::path& file) {
    AtlasConfig config;
    if (!std::filesystem::exists(file)) return config;
    std::ifstream in(file);
    // With exceptions turned off, broken JSON comes back as a discarded value, which lets the
    // error below name the file.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw std::runtime_error(file.string() + ": is not a JSON object");
    }
    const OverrideReader reader{config.warnings_};
    config.defaults_ = reader.read(root, file.string());
    if (root.contains("sprites")) {
        if (!root["sprites"].is_object()) {
            config.warnings_.push_back(file.string() + ": \"sprites\" must be an object; ignored");
            return config;
        }
        for (const auto& [name, entry] : root["sprites"].items()) {
            if (!entry.is_object()) {
                config.warnings_.push_back(file.string() + ": sprite \"" + name +
                                           "\" must be an object; ignored");
                continue;
            }
            config.sprites_[name] = reader.read(entry, file.string() + ": sprite \"" + name + "\"");
        }
    }
    return config;
}

SpriteSettings AtlasConfig::settingsFor(const std::string& sprite, const SvgMetadata& svg) const {
    // Layers are applied from weakest to strongest, each field by itself. If the defaults say
    // scale 1, the SVG says 2 and the sprite's entry has only a pivot, the result is scale 2 with
    // the entry's pivot.
    SpriteSettings s;
    if (defaults_.pivot) s.pivot = *defaults_.pivot;
    if (defaults_.scale) s.scale = *defaults_.scale;
    if (svg.pivot()) s.pivot = *svg.pivot();
    if (svg.scale()) s.scale = *svg.scale();
    if (auto it = sprites_.find(sprite); it != sprites_.end()) {
        if (it->second.pivot) s.pivot = *it->second.pivot;
        if (it->second.scale) s.scale = *it->second.scale;
    }
    return s;
}

std::vector<std::string> AtlasConfig::unmatched(const std::vector<std::string>& spriteNames) const {
    std::vector<std::string> result;
    // The map is ordered by name, so the warnings built from this come out alphabetically.
    for (const auto& [name, _] : sprites_) {
        if (std::find(spriteNames.begin(), spriteNames.end(), name) == spriteNames.end())
            result.push_back(name);
    }
    return result;
}
