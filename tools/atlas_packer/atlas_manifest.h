// The JSON description of an atlas that the game loads next to its PNG:
// {"atlas":"farm","image":"farm.png","width":W,"height":H,"padding":2,
//  "sprites":{"cow_body":{"x":..,"y":..,"w":..,"h":..,"pivot":[0.5,0.5],"ppu":100}}}
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

struct ManifestSprite {
    int x = 0, y = 0;                      // pixels, top-left corner in the PNG
    int w = 0, h = 0;                      // pixels
    std::array<double, 2> pivot{0.5, 0.5}; // normalised, origin bottom-left
    double ppu = 100;                      // pixels per world unit
};

class AtlasManifest {
public:
    std::string atlas;
    std::string image; // file name, relative to the manifest
    int width = 0, height = 0;
    int padding = 0; // pixels of extruded edge around every sprite
    std::map<std::string, ManifestSprite> sprites;

    void write(const std::filesystem::path& file) const;
    // Throws std::runtime_error naming the file and the first missing or mistyped field.
    static AtlasManifest read(const std::filesystem::path& file);
};
