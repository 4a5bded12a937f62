/*
 * Exercises SkylinePacker through packSmallest, with random sets for the geometric rules and small
 * fixed sets for exact outcomes. The shared helper checks that places keep inside the reported
 * size and never overlap. The last two tests pin down how candidate layouts are ranked around the
 * 2048 px limit.
 */
#include "skyline_packer.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlap(PackPlace a, PackSize as, PackPlace b, PackSize bs) {
    return a.x < b.x + bs.w && b.x < a.x + as.w && a.y < b.y + bs.h && b.y < a.y + as.h;
}

void expectDisjointAndInside(const std::vector<PackSize>& sizes, const PackResult& r, int maxSide) {
    // Stops the helper on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(r.places.size(), sizes.size());
    EXPECT_LE(r.width, maxSide);
    EXPECT_LE(r.height, maxSide);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_GE(r.places[i].x, 0);
        EXPECT_GE(r.places[i].y, 0);
        EXPECT_LE(r.places[i].x + sizes[i].w, r.width);
        EXPECT_LE(r.places[i].y + sizes[i].h, r.height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            EXPECT_FALSE(overlap(r.places[i], sizes[i], r.places[j], sizes[j]))
                << "rects " << i << " and " << j;
        }
    }
}

TEST(SkylinePacker, randomSetsPackWithoutOverlapInsideTheReportedSize) {
    // The fixed seed repeats the same sets from run to run, so a failing round can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> side(1, 300);
    for (int round = 0; round < 50; ++round) {
        // The sets grow from 1 rectangle in the first round to 50 in the last.
        std::vector<PackSize> sizes(1 + round);
        for (PackSize& s : sizes)
            s = {side(rng), side(rng)};
        const auto result = SkylinePacker::packSmallest(sizes, 4096);
        // Must be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(result) << "round " << round;
        expectDisjointAndInside(sizes, *result, 4096);
    }
}

TEST(SkylinePacker, reportsWhenTheSpritesDoNotFit) {
    EXPECT_FALSE(SkylinePacker::packSmallest({{65, 10}}, 64));
    // Its width fits, so this one fails on height at every strip width tried.
    EXPECT_FALSE(SkylinePacker::packSmallest({{10, 65}}, 64));
    // Two squares of 40 need 80 px side by side or stacked, so a 64 px sheet holds only one.
    EXPECT_FALSE(
        SkylinePacker::packSmallest({{40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}}, 64));
    EXPECT_TRUE(SkylinePacker::packSmallest({{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 64));
}

TEST(SkylinePacker, fillsAPerfectTilingExactly) {
    // Sixteen squares of 256 px fill the 4096 px of the sheet, leaving no room for a wasted pixel.
    const std::vector<PackSize> sizes(16, PackSize{16, 16});
    const auto result = SkylinePacker::packSmallest(sizes, 64);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->width * result->height, 64 * 64);
    expectDisjointAndInside(sizes, *result, 64);
}

TEST(SkylinePacker, prefersALayoutWithin2048OverASmallerWiderOne) {
    // Side by side (3000 x 1000) is the smallest; stacked (2000 x 2000) stays within 2048.
    const std::vector<PackSize> sizes{{2000, 1000}, {1000, 1000}};
    const auto result = SkylinePacker::packSmallest(sizes, 4096);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->width, 2000);
    EXPECT_EQ(result->height, 2000);
    expectDisjointAndInside(sizes, *result, 4096);
}

TEST(SkylinePacker, takesTheSmallestLayoutWhenNoneFitsWithin2048) {
    // Both layouts exceed 2048, so area decides: 4000 x 1000 beats the stacked 3000 x 2000. The
    // strip widths tried go from 3992 to 4008, yet the result says 4000 because it reports the
    // pixels used.
    const std::vector<PackSize> sizes{{3000, 1000}, {1000, 1000}};
    const auto result = SkylinePacker::packSmallest(sizes, 4096);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->width, 4000);
    EXPECT_EQ(result->height, 1000);
}

} // namespace
