// Shuffle: Fisher-Yates over the game's shared generator.

#include "core/helpers/list_helper.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <string>

namespace wm::test {
namespace {

// Neither list has anything to swap. The empty one also guards against an index computed from a
// size of zero minus one.
TEST(Shuffle, LeavesShortListsAsTheyAre) {
    std::vector<int> none;
    ListHelper::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::string> one{"cow"};
    for (int i = 0; i < 20; ++i)
        ListHelper::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"cow"});
}

TEST(Shuffle, MakesEveryOrderOfThreeEquallyLikely) {
    Random::seed(20240611); // fixed, so the verdict never changes
    constexpr int kRuns = 60000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> v{1, 2, 3};
        ListHelper::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u) << "every permutation comes up";
    // Each of the six orders is expected 10000 times. An order seen 10100 times adds 100 * 100 /
    // 10000 = 1 to the sum.
    double expected = kRuns / 6.0, chiSquare = 0;
    for (auto& [order, count] : seen)
        chiSquare += (count - expected) * (count - expected) / expected;
    // Five degrees of freedom: 20.5 at p = 0.001; a biased shuffle lands in the thousands.
    EXPECT_LT(chiSquare, 25.0);
}

TEST(Shuffle, KeepsTheElementsAndRepeatsWithTheSameSeed) {
    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random::seed(7);
    ListHelper::Shuffle(a);
    // Seeded again because the first shuffle has moved the shared generator on; without this the
    // two orders would differ.
    Random::seed(7);
    ListHelper::Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorted only after the comparison above, since this destroys the shuffled order. A lost or
    // doubled element would then differ from 0 to 9.
    std::sort(a.begin(), a.end());
    std::vector<int> sorted(10);
    std::iota(sorted.begin(), sorted.end(), 0);
    EXPECT_EQ(a, sorted);
}

} // namespace
} // namespace wm::test
