// What the sky asks of the soft body: copies renamed before their first frame name their points
// after the new name, a body follows its object's scale (an animation growing it in), its points
// carry its tag and may sit on a layer of their own, and a rooted jelly bends towards its target
// with its base pinned.

#include "physics/physics_scene.h"
#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animator.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_library.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/softbody/rooted_jelly.h"

#include <algorithm>
#include <cmath>

namespace wm::test {
namespace {

// The tests load small scenes from JSON, step frames or seconds, and then measure the bodies in
// world space. Soft bodies are judged by their outline's reach and by the point objects found by
// name, rooted jellies by their tip, lean and mesh. The first step after loading has to come
// before any measurement, since it is what creates the points. Scale changes and released springs
// need further time to settle, hence the longer waits and wide tolerances.
class SkySoftBody : public PhysicsFixture {
protected:
    // How far the outline reaches from the centre: half the sprite's width at rest, however the
    // body has turned.
    static float halfWidth(JellySprite& j) {
        float reach = 0;
        for (auto p : j.ringWorld())
            reach = std::max(reach, Vec2::distance(p, j.centerWorld()));
        return reach;
    }
};

constexpr const char* kFloatingCloud = R"({"name": "Cloud", "tag": "Respawn", "components": [
    {"type": "JellySprite", "pointCount": 12, "size": [3, 2], "gravityScale": 0}]})";

TEST_F(SkySoftBody, CopiesRenamedBeforeTheirFirstFrameNameTheirPointsAfterTheNewName) {
    loadScene(sceneWith({}));
    auto cloud = TemplateLibrary::instance().add("SkyCloud", kFloatingCloud);
    for (const char* name : {"cloud1", "cloud2"}) {
        // The copy is made and renamed with no frame in between; a step inside this loop would
        // create the points under the template's name.
        auto* copy = SceneLoader::instantiate(cloud, nullptr, Vec3{0, 0, 1});
        ASSERT_NE(copy, nullptr);
        copy->setName(name);
    }
    step();
    for (std::string name : {"cloud1", "cloud2"}) {
        EXPECT_NE(GameObject::find(name + " Central Ref Point"), nullptr) << name;
        // Ring points are numbered from 1, so 12 is the last one for a pointCount of 12.
        EXPECT_NE(GameObject::find(name + " Ref Point 12"), nullptr) << name;
    }
    EXPECT_EQ(GameObject::find("Cloud Central Ref Point"), nullptr);
    // Points once made keep their names: the owner's later name is not theirs.
    object("cloud1")->setName("cloud9");
    step();
    EXPECT_NE(GameObject::find("cloud1 Ref Point 3"), nullptr);
    EXPECT_EQ(GameObject::find("cloud9 Ref Point 3"), nullptr);
}

TEST_F(SkySoftBody, PointsCarryTheOwnersTagAndMaySitOnALayerOfTheirOwn) {
    loadScene(sceneWith({R"({"name": "Cloud", "tag": "Respawn", "layer": 9, "components": [
        {"type": "JellySprite", "pointCount": 8, "gravityScale": 0, "pointLayer": 10}]})",
                         R"({"name": "Cow", "tag": "Finish", "layer": 3, "position": [5, 0],
        "components": [{"type": "JellySprite", "pointCount": 8, "gravityScale": 0}]})"}));
    step();
    auto* cloudPoint = GameObject::find("Cloud Ref Point 2");
    auto* cowPoint = GameObject::find("Cow Central Ref Point");
    // Both pointers are read below, so a point that was not found has to end the test here.
    ASSERT_TRUE(cloudPoint && cowPoint);
    EXPECT_EQ(cloudPoint->tag(), "Respawn");
    EXPECT_EQ(cloudPoint->layer(), 10);
    EXPECT_EQ(cowPoint->tag(), "Finish");
    EXPECT_EQ(cowPoint->layer(), 3) << "without pointLayer the owner's";
}

TEST_F(SkySoftBody, ABodyFollowsItsObjectsScale) {
    loadScene(sceneWith({kFloatingCloud}));
    step();
    auto* j = get<JellySprite>("Cloud");
    stepSeconds(0.5);
    // Later sizes are compared with this measured value rather than the ideal 1.5, half of the
    // width 3, so the settled body's small deviation does not count twice.
    float full = halfWidth(*j);
    EXPECT_NEAR(full, 1.5f, 0.15f);
    object("Cloud")->transform().setLocalScale({0.5f, 0.5f});
    stepSeconds(1.5);
    EXPECT_NEAR(halfWidth(*j), full * 0.5f, 0.1f) << "shrunk with its object";
    // The same collider is kept and read again after growing back, which shows that its radius is
    // changed in place.
    auto* rim = GameObject::find("Cloud Ref Point 1")->getComponent<CircleCollider2D>();
    float smallRadius = rim->radius();
    object("Cloud")->transform().setLocalScale({1, 1});
    stepSeconds(1.5);
    EXPECT_NEAR(halfWidth(*j), full, 0.1f) << "and grew back";
    // From scale 0.5 to scale 1 the radius doubles, give or take a tenth of the full value.
    EXPECT_NEAR(rim->radius(), smallRadius * 2, smallRadius * 0.2f) << "its circles too";
}

TEST_F(SkySoftBody, AnAnimationGrowingTheObjectInGrowsTheBodyWithItInShape) {
    // The clip grows the object from a tenth of its size past full size to 1.1 and back to 1. The
    // default state has no tracks, so the body is first made at full scale and shrinks only when
    // Appear is played.
    AnimationControllerLibrary::instance().add("SkyGrow", R"({"default": "Empty", "states": {
        "Empty": {},
        "Appear": {"length": 0.45, "tracks": {".": {"scale": [[0, 0.1], [0.3, 1.1], [0.45, 1]]}}}}})");
    loadScene(sceneWith({R"({"name": "Cloud", "components": [
        {"type": "Animator", "controller": "SkyGrow"},
        {"type": "JellySprite", "pointCount": 12, "size": [3, 2], "gravityScale": 0}]})"}));
    step();
    auto* j = get<JellySprite>("Cloud");
    get<Animator>("Cloud")->Play("Appear");
    step(2);
    EXPECT_LT(halfWidth(*j), 1.0f) << "small as it starts";
    // Longer than the clip's 0.45 seconds, which leaves the body about a second to settle at its
    // full half width of 1.5.
    stepSeconds(1.5);
    EXPECT_NEAR(halfWidth(*j), 1.5f, 0.15f);
    // The jump to a tenth of the size and the overshoot must both be followed by scaling the body,
    // not by its recovery from a broken shape.
    EXPECT_EQ(j->recoveryCount(), 0) << "never out of shape on the way";
}

// A stalk 3 high whose target hangs on a spring at its top.
const std::string kStalk = R"({"name": "Stalk", "position": [0, -3], "components": [
    {"type": "MeshRenderer"},
    {"type": "RootedJelly", "size": [1, 3], "columns": 2, "rows": 6}],
  "children": [{"name": "Solver", "children": [{"name": "SolverTarget", "position": [0, 3],
    "components": [{"type": "Rigidbody2D", "gravityScale": 0, "drag": 1},
                   {"type": "SpringJoint2D", "distance": 0, "autoConfigureDistance": false,
                    "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 0],
                    "frequency": 3, "dampingRatio": 0.4}]}]}]})";

TEST_F(SkySoftBody, ARootedJellyBendsTowardsItsTargetWithItsBasePinned) {
    loadScene(sceneWith({kStalk}));
    step();
    auto* stalk = get<RootedJelly>("Stalk");
    ASSERT_TRUE(stalk->hasTarget());
    EXPECT_NEAR(stalk->tipWorld().x, 0, 1e-4f);
    // The foot is at y = -3 and the stalk is 3 high, so the tip rests at 0, where the target
    // hangs.
    EXPECT_NEAR(stalk->tipWorld().y, 0, 1e-4f);
    auto* target = get<Rigidbody2D>("Stalk/Solver/SolverTarget");
    for (int i = 0; i < 10; ++i) {
        // Repeated before each step, because the spring would otherwise draw the target back while
        // the stalk is being measured.
        target->movePosition({1.2f, 0});
        step();
    }
    EXPECT_NEAR(stalk->tipWorld().x, 1.2f, 0.1f) << "the top went with the target";
    EXPECT_NEAR(stalk->tipWorld().y, 0, 0.15f);
    // The line from foot to tip tilts by only about 22 degrees (1.2 across, 3 up), so the tip has
    // to turn further than a straight stalk would.
    EXPECT_GT(stalk->lean(), 30) << "and turned towards it";
    // pointWorld takes fractions of the width and height: {0, 0} is the left foot, half the width
    // of 1 from the centre.
    EXPECT_NEAR(stalk->pointWorld({0, 0}).x, -0.5f, 1e-4f) << "the base stays";
    EXPECT_NEAR(stalk->pointWorld({1, 0}).y, -3, 1e-4f);
    float middle = stalk->pointWorld({0.5f, 0.5f}).x;
    EXPECT_GT(middle, 0.05f);
    // A stalk that only tilted would have its middle at exactly half the tip's offset; less than
    // half means that the bend grows towards the top.
    EXPECT_LT(middle, stalk->tipWorld().x * 0.5f) << "it curves: the middle bends less";
    auto* mesh = get<MeshRenderer>("Stalk");
    ASSERT_TRUE(mesh->hasMesh());
    // 2 columns and 6 rows need 3 x 7 = 21 vertices, and their 12 cells take two triangles each,
    // 12 x 6 = 72 indices.
    EXPECT_EQ(mesh->vertices().size(), 21u);
    EXPECT_EQ(mesh->indices().size(), 72u);
    // The last vertex is the top right corner, so the mesh has to follow the bend and not only the
    // reported tip.
    EXPECT_NEAR(mesh->vertices().back().position.x, stalk->pointWorld({1, 1}).x, 1e-4f);
    // Let go, the spring brings the top home.
    stepSeconds(4);
    EXPECT_NEAR(stalk->tipWorld().x, 0, 0.1f);
}

TEST_F(SkySoftBody, ARootedJellyLeansAndStretchesNoFurtherThanItsLimits) {
    loadScene(sceneWith({kStalk}));
    step();
    auto* stalk = get<RootedJelly>("Stalk");
    auto* target = get<Rigidbody2D>("Stalk/Solver/SolverTarget");
    for (int i = 0; i < 10; ++i) {
        // Level with the foot and far to the side, the target asks for a lean of 90 degrees and a
        // huge stretch; the lean stops at 75.
        target->movePosition({30, -3});
        step();
    }
    EXPECT_NEAR(stalk->lean(), 75, 1e-3f);
    target->setPosition({0, -2.5f}); // pressed down into its foot
    // Takes away the speed left from the sideways pull, which would carry the target off before
    // the stalk is measured.
    target->setVelocity({});
    step();
    EXPECT_NEAR(stalk->lean(), 0, 1e-3f);
    // The target is only 0.5 above the foot, but the height stops at 0.8 x 3 = 2.4, which puts the
    // tip at -0.6.
    EXPECT_NEAR(stalk->tipWorld().y, -3 + 3 * 0.8f, 1e-3f) << "squashed by a fifth at most";
}

TEST_F(SkySoftBody, ARootedJellyWithoutItsTargetIsDrawnStraightWithAWarning) {
    loadScene(sceneWith({R"({"name": "Stalk", "components": [
        {"type": "MeshRenderer"}, {"type": "RootedJelly", "size": [1, 3]}]})"}));
    step(3);
    auto* stalk = get<RootedJelly>("Stalk");
    EXPECT_FALSE(stalk->hasTarget());
    EXPECT_NEAR(stalk->tipWorld().y, 3, 1e-4f);
    // Three frames were run and the warning came once, so it is not repeated in each frame.
    EXPECT_EQ(log.countContaining("has no 'Solver/SolverTarget'"), 1);
}

} // namespace
} // namespace wm::test
