// Keyframe sampling: linear between keys, held before the first and after the last, and a
// stepped lookup for sprite and active tracks.

#include "platform/animation/animation_track.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

// Builds a rotation track, whose single number sits in the first component. Keys are stored in the
// order given, so callers list them by ascending time.
AnimationTrack trackOf(std::vector<std::pair<float, float>> keys) {
    AnimationTrack t;
    t.property = AnimationProperty::Rotation;
    for (auto [time, v] : keys)
        t.keys.push_back(Keyframe{time, {v, 0, 0, 0}, {}});
    return t;
}

struct SampleCase {
    const char* name;
    std::vector<std::pair<float, float>> keys;
    float time;
    float expected;
    // Index of the last key at or before the time, or 0 before the first key.
    std::size_t expectedStep;
};

class TrackSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TrackSampling, GivesTheKeyedValue) {
    const auto& c = GetParam();
    AnimationTrack t = trackOf(c.keys);
    EXPECT_NEAR(t.sample(c.time)[0], c.expected, 1e-5) << c.name;
    EXPECT_EQ(t.stepIndex(c.time), c.expectedStep) << c.name;
}

// A quarter of the way: 1.5 lies 0.25 into the span from 1 to 3, so 10 + 0.25 * 20 = 15. Where two
// keys share time 1, the later one wins at exactly that time: value 10, step 2. The rows' names
// contain spaces, so the tests are named by index.
INSTANTIATE_TEST_SUITE_P(
    Keys, TrackSampling,
    ::testing::Values(
        SampleCase{"before the first key holds it", {{1, 10}, {3, 30}}, 0, 10, 0},
        SampleCase{"on the first key", {{1, 10}, {3, 30}}, 1, 10, 0},
        SampleCase{"a quarter of the way", {{1, 10}, {3, 30}}, 1.5f, 15, 0},
        SampleCase{"between the second and third", {{0, 0}, {1, 10}, {3, -10}}, 2, 0, 1},
        SampleCase{"on the last key", {{0, 0}, {1, 10}, {3, -10}}, 3, -10, 2},
        SampleCase{"after the last key holds it", {{0, 0}, {1, 10}}, 9, 10, 1},
        SampleCase{"a single key everywhere", {{0.5f, 7}}, 0.1f, 7, 0},
        SampleCase{
            "two keys at one time jump at that time", {{0, 0}, {1, 0}, {1, 10}, {2, 10}}, 1, 10, 2},
        SampleCase{"just before the jump", {{0, 0}, {1, 0}, {1, 10}, {2, 10}}, 0.999f, 0, 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(TrackSampling, InterpolatesEveryComponent) {
    AnimationTrack t;
    t.property = AnimationProperty::Color;
    t.keys = {Keyframe{0, {1, 0, 0, 1}, {}}, Keyframe{2, {0, 1, 0.5f, 0}, {}}};
    // 0.5 of 2 seconds is a quarter of the way: 1 falls to 0.75, and blue rises to 0.25 * 0.5 =
    // 0.125.
    auto v = t.sample(0.5f);
    EXPECT_NEAR(v[0], 0.75f, 1e-6);
    EXPECT_NEAR(v[1], 0.25f, 1e-6);
    EXPECT_NEAR(v[2], 0.125f, 1e-6);
    EXPECT_NEAR(v[3], 0.75f, 1e-6);
}

} // namespace
} // namespace wm::test
