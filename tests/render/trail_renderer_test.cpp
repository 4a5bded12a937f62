// Trails: points recorded as the object moves, aged out after `time`, stopped and wiped.

#include "platform/render/trail_renderer.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Checks how a trail gathers, ages, caps and colours its points as an object moves. The tests
// build a brush at x = -4, step once so that its starting point is recorded, and then sweep it to
// the right. They look either at the number of points or at pixels along the path.
class TrailTest : public RenderFixture {
protected:
    // The fields follow the type entry and its comma, so they must be non-empty and have no
    // leading comma.
    TrailRenderer* build(const char* fields) {
        loadWithCamera(
            std::string(
                R"({"name": "Brush", "position": [-4, 0], "components": [{"type": "TrailRenderer", )") +
            fields + "}]}");
        return object("Brush")->getComponent<TrailRenderer>();
    }
    // Moves the brush right by `dx` per frame for `frames` frames.
    void sweep(float dx, int frames) {
        // Each move gets a frame of its own, because the trail samples the object's position as
        // frames pass. One big move would leave no points in between.
        for (int i = 0; i < frames; ++i) {
            object("Brush")->transform().translate({dx, 0, 0});
            step();
        }
    }
};

TEST_F(TrailTest, RecordsAPointEachTimeTheObjectHasMovedFarEnough) {
    auto* trail = build(R"("time": 10, "minVertexDistance": 0.5)");
    step();
    EXPECT_EQ(trail->pointCount(), 1u);
    // The eight moves cover 8 * 0.25 = 2 units, and 2 / 0.5 gives the four points added to the
    // first.
    sweep(0.25f, 8); // 2 units: a point every second frame
    EXPECT_EQ(trail->pointCount(), 1u + 4u);
    step(5);
    EXPECT_EQ(trail->pointCount(), 5u) << "standing still adds nothing";
}

TEST_F(TrailTest, DrawsARibbonOfItsWidthInItsStartColour) {
    build(R"("time": 10, "width": 1, "startColor": [0, 1, 0], "endColor": [0, 1, 0])");
    step();
    sweep(0.5f, 12); // from -4 to 2
    EXPECT_EQ(at({-2, 0}), kGreen);
    EXPECT_EQ(at({0, 0.4f}), kGreen);
    EXPECT_EQ(at({0, 0.7f}), kSky) << "half the width on each side";
    EXPECT_EQ(at({-5, 0}), kSky) << "nothing before the start";
}

TEST_F(TrailTest, ColoursRunFromStartAtTheObjectToEndAtTheOldestPoint) {
    build(
        R"("time": 1, "width": 1, "minVertexDistance": 0.05, "startColor": [1, 0, 0], "endColor": [0, 0, 1])");
    step();
    // The brush ends at -4 + 5.9 = 1.9. Both probes lie 0.2 inside an end, about 3 percent of the
    // way along, so the colours are nearly pure and a threshold is used instead of equality.
    sweep(0.1f, 59); // one second of points: the oldest is about to go
    Rgba head = at({1.7f, 0}), tail = at({-3.8f, 0});
    EXPECT_GT(head.r, 200) << str(head);
    EXPECT_GT(tail.b, 200) << str(tail);
}

TEST_F(TrailTest, OldPointsFadeOutAfterTheTrailTime) {
    auto* trail = build(R"("time": 0.5, "minVertexDistance": 0.1)");
    step();
    sweep(0.2f, 10);
    EXPECT_GT(trail->pointCount(), 5u);
    // A wait of 0.6 seconds outlasts the trail time of 0.5, so every point of the sweep expires.
    stepSeconds(0.6);
    EXPECT_EQ(trail->pointCount(), 1u) << "only the point where the object stands is renewed";
}

TEST_F(TrailTest, NotEmittingRecordsNothingAndClearWipesIt) {
    // The long trail time keeps ageing out of the test, so only emitting and clear can change the
    // count.
    auto* trail = build(R"("time": 100, "minVertexDistance": 0.1)");
    step();
    sweep(0.2f, 10);
    std::size_t n = trail->pointCount();
    trail->emitting = false;
    sweep(0.2f, 10);
    EXPECT_EQ(trail->pointCount(), n);
    trail->clear();
    EXPECT_EQ(trail->pointCount(), 0u);
    step();
    EXPECT_EQ(at({-3, 0}), kSky);
    trail->emitting = true;
    step();
    EXPECT_EQ(trail->pointCount(), 1u);
}

TEST_F(TrailTest, RecolouringChangesTheWholeTrail) {
    auto* trail =
        build(R"("time": 10000, "width": 1, "startColor": [0, 1, 0], "endColor": [0, 1, 0])");
    step();
    sweep(0.5f, 6);
    EXPECT_EQ(at({-2.5f, 0}), kGreen);
    // The colours are changed after the points were recorded, so they must be applied to the
    // existing trail and not fixed for each point when it is added.
    trail->startColor = trail->endColor = {0, 0, 1, 1};
    step();
    EXPECT_EQ(at({-2.5f, 0}), kBlue);
}

TEST_F(TrailTest, RecolouringRepaintsAWholeLongLivedStrokeAtOnce) {
    auto* trail = build(R"("time": 10000, "width": 1, "minVertexDistance": 0.1)");
    step();
    sweep(0.1f, 60);
    stepSeconds(30); // a long pause: a painted stroke stays
    // With emitting off no new point can arrive, so the colour change alone has to repaint the
    // stroke. The probes near both ends and between them catch a partial repaint.
    trail->emitting = false;
    trail->startColor = trail->endColor = Color{0, 1, 0, 1};
    step();
    for (Vec2 p : {Vec2{-3.8f, 0}, Vec2{-1, 0}, Vec2{1.8f, 0}})
        EXPECT_EQ(at(p), kGreen) << str(at(p));
}

TEST_F(TrailTest, PastItsPointLimitTheOldestPointsGoFirst) {
    auto* trail = build(R"("time": 10000, "width": 1, "minVertexDistance": 0.1, "maxPoints": 20)");
    step();
    // The sweep offers more points than the limit of 20. The trail time is too long for any to
    // expire, so it is the limit that drops the old ones.
    sweep(0.1f, 60); // from -4 to 2
    EXPECT_EQ(trail->pointCount(), 20u);
    EXPECT_EQ(at({-3.5f, 0}), kSky) << "the start of the stroke is gone";
    EXPECT_EQ(at({1.5f, 0}), kWhite) << "the newest part stays";
}

} // namespace
} // namespace wm::test
