// Builds the atlas picture: copies each sprite into its slot and extrudes its edge pixels into
// the padding around it, so filtering at a sprite's border never reads a neighbour.
#pragma once

#include "rgba_image.h"

class AtlasCompositor {
public:
    AtlasCompositor(int width, int height, int padding);

    // (x, y) is the sprite's own top-left pixel; the padding ring around it must lie inside.
    void place(const RgbaImage& sprite, int x, int y);

    const RgbaImage& image() const { return atlas_; }

private:
    RgbaImage atlas_;
    int padding_;
};
