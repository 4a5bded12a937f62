// The soft body: its points, its shape under rough handling, and what game code may do to it.

#include "physics/physics_scene.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/softbody/ring_shape.h"

#include <algorithm>
#include <cmath>

namespace wm::test {
namespace {

// Ground and walls at the edges of the 17.8 x 10 view.
const std::string kBox =
    R"({"name": "Ground", "position": [0, -5.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
    {"name": "Roof", "position": [0, 5.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
    {"name": "Left", "position": [-9.4, 0], "components": [{"type": "BoxCollider2D", "size": [1, 20]}]},
    {"name": "Right", "position": [9.4, 0], "components": [{"type": "BoxCollider2D", "size": [1, 20]}]})";

// Gives the scene text of one object with a JellySprite. The extra fields follow the type
// directly, so they must be empty or begin with a comma; the doubled braces are fmt's way of
// writing single ones.
std::string jelly(const std::string& name, Vec2 at, const std::string& fields = "") {
    return fmt::format(
        R"({{"name": "{}", "position": [{}, {}], "components": [{{"type": "JellySprite"{}}}]}})",
        name, at.x, at.y, fields);
}

class Jelly : public PhysicsFixture {
protected:
    // The step is needed because the body makes its points in its first frame; without it
    // ringBodies() would have nothing to hand out. The pointer belongs to the loaded scene, so
    // another call replaces the object it points to.
    JellySprite* jellyAt(Vec2 at, const std::string& fields = "") {
        loadScene(sceneWith({kBox, jelly("Blob", at, fields)}));
        step();
        return get<JellySprite>("Blob");
    }

    struct ShapeWatch {
        // Shares of the resting area, not units: 0.55 is a body squeezed to 55 per cent. The
        // starting values are extremes that the first frame is expected to replace.
        float minArea = 1e9f, maxArea = 0;
        int badSteps = 0;    // crossed or turned inside out
        int dentedSteps = 0; // a point pushed in past the centre's view of its neighbours
    };
    // Calls eachFrame before the step, so the shape measured in a frame already answers to the
    // move made in it. Frame numbers start from 0 in each call, and the results are for that call
    // only.
    ShapeWatch watch(JellySprite& j, float restArea, int frames, auto&& eachFrame) {
        ShapeWatch w;
        for (int f = 0; f < frames; ++f) {
            eachFrame(f);
            step();
            std::vector<Vec2> ring;
            for (auto* b : j.ringBodies())
                ring.push_back(b->position());
            float a = RingShape::area(ring) / restArea;
            w.minArea = std::min(w.minArea, a);
            w.maxArea = std::max(w.maxArea, a);
            // A ring turned inside out need not cross itself, so the sign of the area is tested as
            // well.
            if (!RingShape::isSimple(ring) || a <= 0) ++w.badSteps;
            if (!RingShape::isStarAround(j.centerWorld(), ring)) ++w.dentedSteps;
        }
        return w;
    }
    static float ringArea(JellySprite& j) {
        std::vector<Vec2> ring;
        for (auto* b : j.ringBodies())
            ring.push_back(b->position());
        return RingShape::area(ring);
    }
};

TEST_F(Jelly, MakesItsNamedPointsInTheOwnersFirstFrame) {
    // Loading alone must make nothing; the points appear with the step. Ring points are numbered
    // from 1 to pointCount, and the central one has a name without a number.
    loadScene(sceneWith({kBox, jelly("Cow", {0, 0}, R"(, "pointCount": 12)")}));
    EXPECT_EQ(GameObject::find("Cow Central Ref Point"), nullptr) << "not before the first frame";
    step();
    auto* cow = get<JellySprite>("Cow");
    ASSERT_TRUE(cow->pointsReady());
    EXPECT_NE(GameObject::find("Cow Central Ref Point"), nullptr);
    for (int i = 1; i <= 12; ++i) {
        auto* p = GameObject::find("Cow Ref Point " + std::to_string(i));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_TRUE(p->getComponent<Rigidbody2D>() && p->getComponent<CircleCollider2D>()) << i;
    }
    EXPECT_EQ(GameObject::find("Cow Ref Point 13"), nullptr);
    EXPECT_EQ(GameObject::find("Cow Ref Point 0"), nullptr);
}

TEST_F(Jelly, NamesItsPointsAfterTheNameTheOwnerHasWhenTheyAreMade) {
    loadScene(sceneWith({kBox, jelly("Cloud", {0, 0})}));
    // Renamed between loading and the first frame, the gap in which the points do not exist yet.
    // Names taken at load would still say Cloud.
    object("Cloud")->setName("Cloud7");
    step();
    EXPECT_NE(GameObject::find("Cloud7 Central Ref Point"), nullptr);
}

TEST_F(Jelly, AFingerAnywhereOnTheDrawnBodyFindsOneOfItsPoints) {
    const char* cases[] = {R"(, "size": [3, 3])", R"(, "size": [3, 2.6], "pointCount": 20)",
                           R"(, "size": [3.2, 1.6], "pointCount": 12)",
                           R"(, "size": [2, 2], "pointCount": 8)"};
    for (auto* fields : cases) {
        // Without gravity the body stays where it was put, in its resting shape, while the grid of
        // points is tried.
        auto* j = jellyAt({0, 0}, std::string(fields) + R"(, "gravityScale": 0)");
        Vec2 c = j->centerWorld();
        auto outline = j->ringWorld();
        // The drawn outline runs straight between the bumps of the rim; the inside of the
        // outline shrunk by a few per cent is where a finger must always find the body.
        for (std::size_t i = 0; i < outline.size(); ++i)
            for (float along = 0; along < 1; along += 0.125f)
                for (float depth : {0.0f, 0.3f, 0.6f, 0.88f}) {
                    Vec2 edge = Vec2::lerp(outline[i], outline[(i + 1) % outline.size()], along);
                    Vec2 p = c + (edge - c) * depth;
                    bool onPoint = false;
                    for (auto* hit : Physics2D::overlapPointAll(p))
                        onPoint |= hit->gameObject().name().find("Blob") == 0;
                    EXPECT_TRUE(onPoint)
                        << fields << " edge " << i << " along " << along << " depth " << depth;
                }
    }
}

class JellyHandling : public Jelly, public ::testing::WithParamInterface<const char*> {};

// Runs in three parts at 60 frames a second: 3 s of falling and landing, 10 s of dragging, 4 s of
// settling. The limits on the area are wider for the dragging, where strong stretching is
// expected, but the ring may not cross or turn over in any part.
TEST_P(JellyHandling, DroppedAndDraggedHardItKeepsItsShapeAndNeverTangles) {
    auto* j = jellyAt({0, 3}, GetParam());
    // Measured one frame after the points are made, before the body reaches the ground; the later
    // parts are all compared with this area.
    float rest = ringArea(*j);
    auto dropped = watch(*j, rest, 180, [](int) {});
    EXPECT_EQ(dropped.badSteps, 0);
    EXPECT_GT(dropped.minArea, 0.55f);
    EXPECT_LT(dropped.maxArea, 1.3f);

    // Grab the rightmost point and whip it round the screen (up to 17 units a second, into the
    // corners), and every two seconds pull it straight through the body to the far side in a
    // tenth of a second.
    Rigidbody2D* grabbed = j->ringBodies()[0];
    // An offset, not a place. At f = 0 it is (0, 0), so the finger starts exactly on the grabbed
    // point; from there x swings 5 units either way and y between 0 and 5.
    auto path = [](int f) {
        float t = float(f) / 60.0f;
        return Vec2{-5.0f * std::sin(t * 2.6f), 2.5f * (1 - std::cos(t * 4.3f))};
    };
    Vec2 base = grabbed->position(), strokeFrom, strokeTo, finger;
    auto dragged = watch(*j, rest, 600, [&](int f) {
        int phase = f % 120;
        // Both ends of the stroke are fixed once, on its first frame, because the centre moves as
        // the body is dragged.
        if (phase == 60) {
            strokeFrom = finger;
            // The finger's mirror image through the centre: with the centre at (1, 0) and the
            // finger at (3, 1) the stroke ends at (-1, -1).
            strokeTo = j->centerWorld() * 2 - strokeFrom;
        }
        if (phase >= 60 && phase < 66) {
            // Phases 60 to 65 give 1/6 to 6/6, so the first frame already moves and the sixth
            // arrives at the far side.
            finger = Vec2::lerp(strokeFrom, strokeTo, float(phase - 59) / 6);
            // Frame 66 then uses base + path(66), which differs from the last stroke position only
            // by one frame of the path, so the finger does not jump.
            base = finger - path(f); // the path goes on from where the stroke ended
        } else {
            finger = base + path(f);
        }
        // Keeps the finger just inside the walls, whose inner faces are at 8.9 and 5. It is the
        // clamped position that the next stroke starts from.
        finger = {std::clamp(finger.x, -8.8f, 8.8f), std::clamp(finger.y, -4.9f, 4.9f)};
        grabbed->movePosition(finger);
    });
    EXPECT_EQ(dragged.badSteps, 0) << "ring out of order in " << dragged.badSteps << " frames";
    EXPECT_GT(dragged.minArea, 0.4f);
    EXPECT_LT(dragged.maxArea, 2.2f);

    auto settled = watch(*j, rest, 240, [](int) {});
    EXPECT_EQ(settled.badSteps, 0);
    // By now the grabbed point has been free for 240 frames, so what is left of the stretch must
    // have gone: the area has to be within a fifth of the resting one.
    EXPECT_NEAR(ringArea(*j) / rest, 1.0f, 0.2f) << "wobbles back into shape";
    // Without this check the shape could have passed only because the body was repeatedly put back
    // by its recovery.
    EXPECT_EQ(j->recoveryCount(), 0) << "the safety net was never needed";
}

// The shapes vary the number of points, the proportions and the mass, as each changes how the ring
// answers to the same drag. The texts are pasted after other fields and so begin with a comma.
INSTANTIATE_TEST_SUITE_P(Shapes, JellyHandling,
                         ::testing::Values(R"(, "size": [2.4, 2.4])",
                                           R"(, "size": [2, 2], "pointCount": 8)",
                                           R"(, "size": [3, 3], "pointCount": 24)",
                                           R"(, "size": [3.2, 1.6], "pointCount": 12)",
                                           R"(, "size": [1.6, 1.6], "mass": 0.02)"));

// The body starts at x = -4 with its right edge at -3, which is where the drag begins. The bar is
// 0.3 wide and 6 high, so the body has to fold round it to follow the point.
TEST_F(Jelly, DraggedThroughABarItIsBackInShapeWithinAFewFrames) {
    loadScene(sceneWith(
        {kBox, jelly("Blob", {-4, 0}, R"(, "gravityScale": 0)"),
         R"({"name": "Bar", "components": [{"type": "BoxCollider2D", "size": [0.3, 6]}]})"}));
    step();
    auto* j = get<JellySprite>("Blob");
    Rigidbody2D* grabbed = j->ringBodies()[0];
    int run = 0, longest = 0;
    for (int f = 0; f < 240; ++f) {
        // Moves 0.06 a frame, from -3 to 4.14 at f = 119, far past the bar. The other 120 frames
        // leave the body to itself.
        if (f < 120) grabbed->movePosition({-3 + 0.06f * float(f), 0}); // straight through the bar
        step();
        std::vector<Vec2> ring;
        for (auto* b : j->ringBodies())
            ring.push_back(b->position());
        // Counts bad frames in a row and starts again at 0 on a good one: 6 bad, 1 good and 3 bad
        // give a longest of 6. A fold is allowed here for a moment, which is why the run is
        // limited and not the total.
        run = RingShape::isSimple(ring) && RingShape::area(ring) > 0 ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 6) << "a fold round the bar is put right at once";
    EXPECT_EQ(run, 0);
}

TEST_F(Jelly, FallsAndComesToRestOnTheGround) {
    auto* j = jellyAt({0, 2});
    stepSeconds(4);
    // The ground's top is at -5 and the body's resting radius is 1, so an undented body would have
    // its centre at -4.
    EXPECT_NEAR(j->centerWorld().y, -5 + 1, 0.35f) << "resting on the ground, a little squashed";
    EXPECT_NEAR(j->transform().position().y, j->centerWorld().y, 1e-4f)
        << "the owner follows the centre";
}

TEST_F(Jelly, AddForcePushesEveryPointAlike) {
    auto* j = jellyAt({0, 0}, R"(, "gravityScale": 0, "mass": 0.5, "drag": 0)");
    j->addForce({10, 0});
    physicsSteps(1);
    // Every point gains force x step / mass of speed; the springs stay at rest.
    EXPECT_NEAR(j->centralBody()->velocity().x, 10 * 0.02f / 0.5f, 1e-3f);
    for (auto* b : j->ringBodies())
        EXPECT_NEAR(b->velocity().x, 0.4f, 1e-3f);
}

// The new mass is stored first and reaches the bodies only through reapplyMass(), so code that
// forgets the second call goes on with the old one.
TEST_F(Jelly, MassSettingTakesEffectWhenReapplied) {
    auto* j = jellyAt({0, 0});
    j->setMass(0.25f);
    EXPECT_EQ(j->centralBody()->mass(), 1.0f) << "only a setting until re-applied";
    j->reapplyMass();
    EXPECT_EQ(j->centralBody()->mass(), 0.25f);
    for (auto* b : j->ringBodies())
        EXPECT_EQ(b->mass(), 0.25f);
}

TEST_F(Jelly, SetPositionMovesTheWholeBodyAndResetsItsShape) {
    auto* j = jellyAt({0, 0});
    stepSeconds(1);
    // One point is pulled away on purpose, after a second of falling, so that both the shape and
    // the velocities have something to be reset from.
    j->ringBodies()[3]->setPosition({4, 4}); // badly out of shape
    j->setPosition({-3, 1});
    // No step runs after setPosition(), so the points, the owner's transform and the velocities
    // must all be right at once.
    EXPECT_EQ(j->centerWorld(), Vec2(-3, 1));
    EXPECT_EQ(j->transform().position().xy(), Vec2(-3, 1));
    auto ring = j->ringWorld();
    for (auto& p : ring)
        EXPECT_NEAR(Vec2::distance(p, {-3, 1}), 1.0f, 0.02f) << "rest shape";
    for (auto* b : j->ringBodies())
        EXPECT_EQ(b->velocity(), Vec2(0, 0));
}

TEST_F(Jelly, MovingTheOwnersTransformMovesTheBodyThere) {
    auto* j = jellyAt({0, 0});
    physicsSteps(3);
    // Here the move is made behind the body's back, through the transform, and is taken up by the
    // next step. Gravity acts in that step too, hence the wider tolerance.
    j->transform().setPosition({5, 2, 0});
    physicsSteps(1);
    EXPECT_NEAR(j->centerWorld().x, 5, 0.05f);
    EXPECT_NEAR(j->centerWorld().y, 2, 0.05f);
}

TEST_F(Jelly, OutlineForTheRendererMatchesTheSpriteAtRest) {
    auto* j = jellyAt({1, 1}, R"(, "size": [4, 2], "pointCount": 8, "gravityScale": 0)");
    auto ring = j->ringWorld();
    auto& uv = j->ringRestUV();
    ASSERT_EQ(ring.size(), 8u);
    ASSERT_EQ(uv.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // The outline point and its place on the sprite agree: uv maps the 4 x 2 rectangle.
        Vec2 fromUv{1 + (uv[i].x - 0.5f) * 4, 1 + (uv[i].y - 0.5f) * 2};
        EXPECT_NEAR(ring[i].x, fromUv.x, 1e-3f) << i;
        EXPECT_NEAR(ring[i].y, fromUv.y, 1e-3f) << i;
        EXPECT_TRUE(uv[i].x >= 0 && uv[i].x <= 1 && uv[i].y >= 0 && uv[i].y <= 1) << i;
    }
    EXPECT_NEAR(uv[0].x, 1.0f, 1e-4f) << "point 1 sits at the right edge";
    EXPECT_NEAR(uv[2].y, 1.0f, 1e-4f) << "a quarter round, the top edge";
}

TEST_F(Jelly, AMeshRendererOnTheOwnerDrawsTheDeformedOutline) {
    loadScene(sceneWith({kBox, R"({"name": "Blob", "components": [
        {"type": "MeshRenderer"}, {"type": "JellySprite", "pointCount": 10}]})"}));
    step();
    auto* mesh = get<MeshRenderer>("Blob");
    auto* j = get<JellySprite>("Blob");
    stepSeconds(0.5); // falling: the outline changes every frame
    ASSERT_TRUE(mesh->hasMesh());
    auto& v = mesh->vertices();
    // One vertex for the centre and one for each of the 10 ring points; the fan then needs 10 x 3
    // = 30 indices.
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(mesh->indices().size(), 30u) << "a fan of one triangle per outline edge";
    EXPECT_EQ(v[0].uv, Vec2(0.5f, 0.5f));
    auto ring = j->ringWorld();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The ring starts at vertex 1, after the centre. Its world positions are compared without
        // a tolerance, so the mesh must hold world points and must have been filled after the last
        // movement.
        EXPECT_EQ(v[i + 1].position, ring[i]) << i;
        EXPECT_EQ(v[i + 1].uv, j->ringRestUV()[i]) << i;
    }
}

// The owner has no Rigidbody2D listed, so its trigger has to join the central body to fall at all.
// At rest the centre is near -4, and a radius of 1.1 brings the lower bound to about -5.1.
TEST_F(Jelly, CollidersOnTheOwnerRideOnTheCentralBody) {
    loadScene(sceneWith({kBox, R"({"name": "Cloud", "position": [0, 0], "components": [
        {"type": "JellySprite"}, {"type": "CircleCollider2D", "radius": 1.1, "isTrigger": true}]})"}));
    stepSeconds(3);
    auto* trigger = get<CircleCollider2D>("Cloud");
    EXPECT_EQ(trigger->attachedRigidbody(), get<JellySprite>("Cloud")->centralBody());
    EXPECT_LT(trigger->bounds().min.y, -4.5f) << "it fell with the body";
}

TEST_F(Jelly, PointsFollowTheOwnerOutOfTheScene) {
    loadScene(sceneWith({kBox, jelly("Blob", {0, 0})}));
    step();
    // The points are separate objects found by their own names, so they have to be switched off,
    // on and destroyed along with the owner. Both switches show at once, the destruction after a
    // step.
    object("Blob")->setActive(false);
    EXPECT_EQ(GameObject::find("Blob Ref Point 1"), nullptr) << "inactive with the owner";
    object("Blob")->setActive(true);
    EXPECT_NE(GameObject::find("Blob Ref Point 1"), nullptr);
    GameObject::destroy(object("Blob"));
    step();
    EXPECT_EQ(GameObject::find("Blob Ref Point 1"), nullptr);
    // The ground and the walls are still loaded, but they are colliders without a Rigidbody2D and
    // do not count as bodies.
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(Jelly, UnusableSettingsFallBackWithAWarning) {
    // Three settings are wrong, and each one must give its own single warning. The count of points
    // is raised to 3, the fewest that enclose an area, and the size is replaced as a whole
    // although only its width is bad.
    auto* j = jellyAt({0, 0}, R"(, "pointCount": 1, "size": [-1, 2], "stiffness": 0)");
    EXPECT_EQ(j->pointCount(), 3);
    EXPECT_EQ(j->size(), Vec2(2, 2));
    EXPECT_EQ(log.countContaining("'Blob': JellySprite"), 3u);
    stepSeconds(1);
    EXPECT_TRUE(j->pointsReady());
}

// A fresh run each time: Box2D repeats itself exactly only from the same starting state.
TEST(JellyReplay, RepeatsItselfExactlyForTheSameInput) {
    // Builds a Runtime of its own and lets it go at the end, so the second run inherits nothing
    // from the first. Only positions are returned, since the bodies end with the Runtime.
    auto run = [] {
        Application::setScreenSize(1280, 720);
        Runtime runtime;
        runtime.scenes().loadSceneFromText("Replay", sceneWith({kBox, jelly("Blob", {0, 2})}));
        runtime.scenes().update();
        runtime.frame(1.0 / 60);
        auto* j = GameObject::find("Blob")->getComponent<JellySprite>();
        for (int f = 0; f < 120; ++f) {
            // Drags one point from x = -1.45 at frame 31 to 1.45 at frame 89, so the comparison
            // covers handling as well as free fall.
            if (f > 30 && f < 90) j->ringBodies()[2]->movePosition({float(f) / 20 - 3, 0});
            runtime.frame(1.0 / 60);
        }
        std::vector<Vec2> out;
        for (auto* b : j->ringBodies())
            out.push_back(b->position());
        return out;
    };
    auto first = run();
    // Compared without a tolerance: a difference in the last bit of one coordinate is already a
    // failure.
    EXPECT_EQ(run(), first);
}

} // namespace
} // namespace wm::test
