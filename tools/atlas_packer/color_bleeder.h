// Gives fully transparent pixels the colour of their nearest visible neighbours (alpha stays 0).
// With straight alpha, bilinear filtering otherwise mixes in the black of empty pixels and draws
// a dark fringe around soft edges such as glows.
#pragma once

#include "rgba_image.h"

class ColorBleeder {
public:
    // Each pass grows the coloured area by one pixel.
    static void bleed(RgbaImage& image, int passes);
};
