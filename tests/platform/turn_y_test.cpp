// A turn about the vertical axis: it narrows the object and everything under it by the cosine
// of the angle, shows the back past a quarter turn, tweens like any transform value and
// survives a change of parent.

#include "harness/scene_fixture.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween.h"

namespace wm::test {
namespace {

// Loads a fresh scene before each test: Card stands at (1, 0) with scale 2 and a 60 degree turn,
// holds Corner at local (1, 1), and has Table as a plain sibling to move things to. The tests
// change turns directly, by tween or by a change of parent, then read back world scale, point
// mappings and the visible face. TurnedFaces runs the same scene over pairs of turns.
class TurnY : public SceneFixture {
protected:
    void SetUp() override {
        loadScene(R"({"objects": [
            {"name": "Card", "position": [1, 0], "scale": 2, "turnY": 60, "children": [
                {"name": "Corner", "position": [1, 1]}]},
            {"name": "Table", "position": [-3, 0]}]})");
    }
    Transform& card() { return object("Card")->transform(); }
    Transform& corner() { return object("Card/Corner")->transform(); }
};

TEST_F(TurnY, NarrowsTheObjectAndItsChildrenByTheCosine) {
    EXPECT_NEAR(card().lossyScale().x, 1.0f, 1e-5f); // 2 * cos 60
    EXPECT_NEAR(card().lossyScale().y, 2.0f, 1e-5f);
    // Corner's local x of 1 shrinks to 1 * 2 * cos 60 = 1 and is added to Card's x of 1; y only
    // takes the scale, 1 * 2 = 2.
    Vec3 p = corner().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    Vec2 back = card().inverseTransformPoint({2, 2});
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
}

struct TurnCase {
    float card, corner;
    bool back;
};

class TurnedFaces : public TurnY, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedFaces, ShowTheBackOnlyWhenAnOddNumberAreTurnedPastAQuarter) {
    card().setLocalTurnY(GetParam().card);
    corner().setLocalTurnY(GetParam().corner);
    EXPECT_EQ(corner().showsBack(), GetParam().back);
}

// The back shows where the cosine is negative, and two backs cancel: 180 with 180 is false. The
// pair 89 and 91 brackets the edge, and 360 counts as no turn.
INSTANTIATE_TEST_SUITE_P(Angles, TurnedFaces,
                         ::testing::Values(TurnCase{0, 0, false}, TurnCase{89, 0, false},
                                           TurnCase{91, 0, true}, TurnCase{180, 0, true},
                                           TurnCase{180, 180, false}, TurnCase{0, -120, true},
                                           TurnCase{360, 0, false}));

TEST_F(TurnY, AQuarterTurnIsExactlyEdgeOn) {
    card().setLocalTurnY(90);
    // An exact comparison: a float cosine of 90 degrees taken through radians leaves a tiny
    // non-zero remainder, which would fail here.
    EXPECT_EQ(card().lossyScale().x, 0.0f);
    Vec2 back = card().inverseTransformPoint({5, 5});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
}

TEST_F(TurnY, TweensThroughTheEdgeToTheBack) {
    card().setLocalTurnY(0);
    Tween::turnY(card(), 180, 1).setEase(Ease::Linear);
    // Linear over one second, so 0.4 s is 72 degrees, 0.6 s is 108, and the last step runs past
    // the end.
    stepSeconds(0.4);
    EXPECT_FALSE(card().showsBack());
    stepSeconds(0.2);
    EXPECT_TRUE(card().showsBack());
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(card().localTurnY(), 180);
    EXPECT_NEAR(card().lossyScale().x, -2.0f, 1e-5f);
}

TEST_F(TurnY, AChangeOfParentKeepsTheOwnTurnAndTheWorldSize) {
    Transform& moved = corner();
    moved.setLocalTurnY(60);
    float width = moved.lossyScale().x; // 2 * cos 60 * cos 60
    Vec3 at = moved.position();
    // The reference is taken before the move because the path Card/Corner no longer leads to the
    // object afterwards.
    moved.setParent(&object("Table")->transform());
    EXPECT_FLOAT_EQ(moved.localTurnY(), 60);
    EXPECT_NEAR(moved.lossyScale().x, width, 1e-5f);
    EXPECT_NEAR(moved.position().x, at.x, 1e-5f);
}

} // namespace
} // namespace wm::test
