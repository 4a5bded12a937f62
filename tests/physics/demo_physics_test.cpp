// The physics demo scene played with recorded input: the mouse drags and flings one body, a
// finger swings another round, and every body stays whole and inside the view.

#include "core/input/swipe_entity_controller.h"
#include "physics/physics_scene.h"
#include "platform/core/resources.h"
#include "platform/input/input_script.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/softbody/ring_shape.h"

namespace wm::test {
namespace {

// Points the scene folder at the source scenes for the length of one test. The folder is a setting
// shared by the whole process, so the old one is saved first and put back in the destructor for
// the tests that follow.
class DemoPhysics : public PhysicsFixture {
protected:
    DemoPhysics() : savedScenes_(Resources::scenesDir()) {
        Resources::setScenesDir(MEADOW_SOURCE_SCENES);
    }
    ~DemoPhysics() override { Resources::setScenesDir(savedScenes_); }

    // A failed ASSERT in here makes GoogleTest skip the test body, so play() never runs without a
    // parsed script.
    void SetUp() override {
        auto text = Resources::readText(std::string(MEADOW_SOURCE_SCENES) + "/DemoPhysics.json");
        ASSERT_TRUE(text);
        loadScene(*text, "DemoPhysics");
        auto inputText = Resources::readText(std::string(MEADOW_SOURCE_SCENES) +
                                             "/../tests/physics/demo_physics_input.txt");
        ASSERT_TRUE(inputText);
        std::string error;
        auto parsed = InputScript::parse(*inputText, error);
        ASSERT_TRUE(parsed) << error;
        script_ = std::move(parsed);
    }
    // Frames count from 1, as in the app.
    void play(std::int64_t untilFrame) {
        // untilFrame is a frame number, not a length: play(160) after play(119) runs frames 120 to
        // 160, and the recorded input stays in line with them.
        while (frame_ < untilFrame) {
            ++frame_;
            // Input goes in before the step, so the frame that is simulated already sees it.
            script_->feed(frame_, input());
            step();
            for (auto* name : {"Jelly Mint", "Jelly Big", "Jelly Small"}) {
                auto* j = get<JellySprite>(name);
                std::vector<Vec2> ring;
                for (auto* b : j->ringBodies())
                    ring.push_back(b->position());
                // The area is signed by the order of the points, so zero or less means the ring
                // has collapsed or turned inside out. Each body counts for itself, so one frame
                // can add up to 3.
                if (!RingShape::isSimple(ring) || RingShape::area(ring) <= 0) ++tangledFrames;
                Vec2 c = j->centerWorld();
                // Half of the 17.8 x 10 view, measured at the body's centre and not at its rim.
                if (std::fabs(c.x) > 8.9f || std::fabs(c.y) > 5) ++outsideFrames;
            }
        }
    }
    Vec2 centre(const char* name) { return get<JellySprite>(name)->centerWorld(); }

    int tangledFrames = 0, outsideFrames = 0;

private:
    std::filesystem::path savedScenes_;
    std::optional<InputScript> script_;
    std::int64_t frame_ = 0;
};

TEST_F(DemoPhysics, TheMouseDragsAndFlingsAndTheFingerSwingsAndAllStayWhole) {
    play(119);
    Vec2 restingBig = centre("Jelly Big");
    EXPECT_LT(restingBig.y, -3) << "fell to the floor first";
    play(160); // the mouse has dragged it up and to the right
    EXPECT_TRUE(get<SwipeEntityController>("Jelly Big")->IsSwipe);
    EXPECT_GT(centre("Jelly Big").x, restingBig.x + 2);
    EXPECT_GT(centre("Jelly Big").y, restingBig.y + 3);
    play(170); // whipped left and let go
    EXPECT_FALSE(get<SwipeEntityController>("Jelly Big")->IsSwipe);
    EXPECT_LT(get<JellySprite>("Jelly Big")->centralBody()->velocity().x, -3) << "flung";
    // Taken at frame 170, after the mouse has let go of the other body, as the start for the
    // finger's part.
    Vec2 redStart = centre("Jelly Mint");
    play(345);
    EXPECT_GT(centre("Jelly Mint").y, redStart.y + 1) << "half way round the finger's circle";
    play(600);
    // The counters have been adding up since frame 1, so this covers every frame played, not just
    // the last stretch.
    EXPECT_EQ(tangledFrames, 0);
    EXPECT_EQ(outsideFrames, 0);
    for (auto* name : {"Jelly Mint", "Jelly Big", "Jelly Small"})
        EXPECT_EQ(get<JellySprite>(name)->recoveryCount(), 0) << name;
}

} // namespace
} // namespace wm::test
