// Physics layers: the collision matrix from project data, layer changes at run time, and the
// layer that hit tests leave out.

#include "physics/physics_scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody2d.h"

namespace wm::test {
namespace {

// Checks which layers meet, both in the simulation and in hit tests. The constructor fills the one
// shared PhysicsSettings before a test body runs, so the matrix is in place when a scene is
// loaded; landingHeight then builds a ball over a floor and reports the height the ball ends at.
// The project file test works without this fixture and puts the shared defaults back itself.
class Layers : public PhysicsFixture {
protected:
    Layers() {
        // A pair may name its layers or give their numbers, and [11, 11] stops ghosts from meeting
        // one another.
        PhysicsSettings::instance().loadText(
            R"({"layers": {"8": "Animals", "9": "Ground", "11": "Ghosts"},
            "ignoreCollisions": [["Ghosts", "Ground"], [11, 11]]})",
            "test settings");
    }

    // Where a ball on `ballLayer` ends up after falling onto a floor on `floorLayer`.
    float landingHeight(int ballLayer, int floorLayer) {
        loadScene(sceneWith(
            {R"({"name": "Floor", "layer": )" + std::to_string(floorLayer) +
                 R"(, "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]})",
             R"({"name": "Ball", "layer": )" + std::to_string(ballLayer) + R"(, "components": [
                {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]})"}));
        // The floor's top is at -0.5, so a ball of radius 0.25 comes to rest at y = -0.25; with no
        // contact, 60 steps take it to about -7.2, and a limit of -1 lies between.
        physicsSteps(60);
        return get<Rigidbody2D>("Ball")->position().y;
    }
};

TEST_F(Layers, TheMatrixDecidesWhoCollides) {
    struct Case {
        int ball, floor;
        bool lands;
    } cases[] = {{0, 0, true},    {8, 9, true},  {11, 9, false}, {9, 11, false},
                 {11, 11, false}, {11, 0, true}, {31, 9, true}};
    for (auto c : cases)
        EXPECT_EQ(landingHeight(c.ball, c.floor) > -1, c.lands) << c.ball << " on " << c.floor;
}

TEST_F(Layers, ALayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    landingHeight(8, 9);
    // The ball already rests on the floor here, so the new layer has to end a standing contact,
    // not just prevent one.
    object("Ball")->setLayer(11);
    physicsSteps(60);
    EXPECT_LT(get<Rigidbody2D>("Ball")->position().y, -2) << "a ghost falls through the ground";
}

TEST_F(Layers, NamesAndMasksComeFromTheSettings) {
    auto& s = PhysicsSettings::instance();
    EXPECT_EQ(s.nameToLayer("Animals"), 8);
    EXPECT_EQ(s.layerName(2), "Ignore Raycast") << "engine layers stay";
    EXPECT_EQ(s.nameToLayer("Nobody"), -1);
    EXPECT_FALSE(s.layersCollide(9, 11));
    EXPECT_TRUE(s.layersCollide(8, 11));
}

TEST_F(Layers, BadSettingsAreRefusedAndTheOldOnesStay) {
    const char* bad[] = {"not json", R"({"layers": {"40": "Far"}})",
                         R"({"ignoreCollisions": [["Nobody", 1]]})", R"({"tags": [3]})",
                         R"({"gravity": [0]})"};
    for (auto* text : bad) {
        // Clearing the log per text ties the single error below to this text alone.
        log.clear();
        EXPECT_FALSE(PhysicsSettings::instance().loadText(text, "bad")) << text;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << text;
        EXPECT_EQ(PhysicsSettings::instance().nameToLayer("Ghosts"), 11) << text;
    }
}

TEST_F(Layers, HitTestsLeaveOutTheIgnoreRaycastLayerUnlessAsked) {
    loadScene(
        sceneWith({R"({"name": "Shy", "layer": 2, "components": [{"type": "BoxCollider2D"}]})",
                   R"({"name": "Plain", "components": [{"type": "CircleCollider2D"}]})"}));
    physicsSteps(1);
    // Both shapes cover the origin, so the layer alone decides what is found.
    auto hits = Physics2D::overlapPointAll({0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject().name(), "Plain");
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}, Physics2D::kAllLayers).size(), 2u);
    EXPECT_EQ(Physics2D::raycastAll({-3, 0}, {1, 0}).size(), 1u);
}

TEST(ProjectPhysicsSettings, TheProjectFileDefinesTheGamesLayersAndTags) {
    auto& s = PhysicsSettings::instance();
    ASSERT_TRUE(s.loadFile(std::string(MEADOW_SOURCE_SCENES) + "/physics_settings.json"));
    EXPECT_EQ(s.nameToLayer("Animals"), 8);
    for (auto* tag : {"Untagged", "MainCamera", "highPriorityTouchShapes", "Animals"})
        EXPECT_TRUE(s.isTagDefined(tag)) << tag;
    EXPECT_EQ(s.gravity(), Vec2(0, -9.81f));
    // The settings outlive this test, so the project's values would leak into later ones without
    // this reset.
    s.resetToDefaults();
}

} // namespace
} // namespace wm::test
