/*
 * Checks on tiny hand-made images how colour spreads into transparent pixels and how
 * AtlasCompositor repeats a sprite's edge pixels into its padding.
 */
#include "atlas_compositor.h"
#include "color_bleeder.h"
#include "rgba_image.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorBleeder, givesTransparentNeighboursTheVisibleColourButKeepsThemTransparent) {
    RgbaImage image(5, 1);
    image.at(0, 0) = Rgba{200, 100, 50, 255};
    // The first pass fills x 1 and the second x 2; x 3 would need a third.
    ColorBleeder::bleed(image, 2);
    EXPECT_EQ(image.at(1, 0), (Rgba{200, 100, 50, 0}));
    EXPECT_EQ(image.at(2, 0), (Rgba{200, 100, 50, 0}));
    EXPECT_EQ(image.at(3, 0), (Rgba{0, 0, 0, 0})) << "beyond the passes asked for";
}

TEST(ColorBleeder, averagesTheVisibleNeighbours) {
    RgbaImage image(3, 1);
    // Alpha does not weight the average: 10 and 255 count the same, giving red 200 / 2 and green
    // 100 / 2.
    image.at(0, 0) = Rgba{200, 0, 0, 10};
    image.at(2, 0) = Rgba{0, 100, 0, 255};
    ColorBleeder::bleed(image, 1);
    EXPECT_EQ(image.at(1, 0), (Rgba{100, 50, 0, 0}));
}

TEST(AtlasCompositor, extrudesEdgePixelsIntoThePaddingAndNoFurther) {
    // Each pixel has its own red value, which shows where a padding pixel was copied from.
    RgbaImage sprite(2, 2);
    sprite.at(0, 0) = Rgba{1, 0, 0, 255};
    sprite.at(1, 0) = Rgba{2, 0, 0, 255};
    sprite.at(0, 1) = Rgba{3, 0, 0, 255};
    sprite.at(1, 1) = Rgba{4, 0, 0, 255};
    AtlasCompositor compositor(8, 8, 2);
    // The sprite covers 3..4 on both axes, so a padding of 2 reaches 1..6 and leaves 0 and 7
    // empty.
    compositor.place(sprite, 3, 3);
    const RgbaImage& atlas = compositor.image();
    EXPECT_EQ(atlas.at(1, 1).r, 1) << "corner padding repeats the corner pixel";
    EXPECT_EQ(atlas.at(6, 1).r, 2);
    EXPECT_EQ(atlas.at(1, 6).r, 3);
    EXPECT_EQ(atlas.at(6, 6).r, 4);
    EXPECT_EQ(atlas.at(3, 1).r, 1) << "edge padding repeats the edge pixel";
    EXPECT_EQ(atlas.at(0, 0).a, 0) << "outside the padding stays empty";
    EXPECT_EQ(atlas.at(7, 7).a, 0);
}

} // namespace
