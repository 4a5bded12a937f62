// Turns one folder of SVG sprites into <out>/<folder>.png and <out>/<folder>.json.
#pragma once

#include "atlas_manifest.h"
#include "rgba_image.h"

#include <filesystem>
#include <string>
#include <vector>

struct AtlasOptions {
    int maxSide = 4096;     // pixels, the atlas may not grow past this in either direction
    int padding = 2;        // pixels of extruded edge around every sprite
    double basePpu = 100.0; // pixels per world unit at scale 1
};

class AtlasBuilder {
public:
    AtlasBuilder(std::filesystem::path atlasDir, std::filesystem::path outDir,
                 AtlasOptions options);

    // Throws std::runtime_error with a message naming the failing file; leaves no half-written
    // outputs behind, so the build step runs again next time.
    AtlasManifest build();

private:
    struct Sprite {
        std::string name;
        RgbaImage image;
        ManifestSprite record;
    };

    std::vector<std::filesystem::path> svgFiles() const;
    std::vector<Sprite> rasterizeAll(const std::vector<std::filesystem::path>& files) const;
    AtlasManifest pack(std::vector<Sprite>& sprites) const;
    void writeOutputs(const AtlasManifest& manifest, const std::vector<Sprite>& sprites) const;

    std::filesystem::path atlasDir_;
    std::filesystem::path outDir_;
    std::string name_;
    AtlasOptions options_;
};
