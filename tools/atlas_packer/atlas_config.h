// Optional atlas.json beside an atlas's SVGs:
//   {"scale": 1.0, "pivot": [0.5, 0.5], "sprites": {"sky": {"scale": 0.5, "pivot": [0.5, 0]}}}
// A sprite entry here wins over the SVG's own data-* attributes, which win over the atlas defaults.
#pragma once

#include "svg_metadata.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SpriteSettings {
    std::array<double, 2> pivot{0.5, 0.5}; // normalised, origin bottom-left
    double scale = 1.0;                    // atlas pixels per SVG pixel
};

class AtlasConfig {
public:
    // A missing file gives the defaults; a file that is not JSON throws, naming the file.
    static AtlasConfig load(const std::filesystem::path& file);

    SpriteSettings settingsFor(const std::string& sprite, const SvgMetadata& svg) const;
    // Names of sprite overrides that match no SVG (likely typos), for a warning.
    std::vector<std::string> unmatched(const std::vector<std::string>& spriteNames) const;
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    struct Override {
        std::optional<std::array<double, 2>> pivot;
        std::optional<double> scale;
    };
    friend struct OverrideReader;

    Override defaults_;
    std::map<std::string, Override> sprites_;
    std::vector<std::string> warnings_;
};
