// Verifies a written atlas: the manifest parses, the PNG matches it, every sprite lies inside
// the picture with its padding, no two sprites overlap, none is blank, and the padding holds
// the extruded edge.
#pragma once

#include "atlas_manifest.h"
#include "rgba_image.h"

#include <filesystem>
#include <string>
#include <vector>

class AtlasChecker {
public:
    // Returns the problems found; empty means the atlas is sound. Never throws.
    static std::vector<std::string> check(const std::filesystem::path& manifestFile);

private:
    static void checkSprite(const std::string& name, const ManifestSprite& s,
                            const AtlasManifest& m, const RgbaImage& png,
                            std::vector<std::string>& problems);
    static void checkOverlaps(const AtlasManifest& m, std::vector<std::string>& problems);
    static bool extrusionHolds(const ManifestSprite& s, int padding, const RgbaImage& png);
};
