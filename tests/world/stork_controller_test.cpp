// The stork: it flaps its wings while it talks, one talk at a time, and snores without squashing
// its beak. Built from the scene's own Stork template.

#include "characters/character_fixture.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "world/pond/stork_controller.h"

namespace wm::test {
namespace {

// Taps two areas of one stork, its head and its sounds area, and checks the sounds, wing animation
// state, face and beak scale that follow. SetUp lets the scene settle for a second and then clears
// the recorded plays, so each test counts only sounds from its own taps.
class Stork : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters(
            {R"({"name": "Stork", "template": "Stork", "position": [0, -2.6], "scale": 0.7})"});
        settle(1.0);
        recorder().clearPlays();
    }
    std::string wings() { return object("Stork")->getComponent<Animator>()->currentState(); }
};

TEST_F(Stork, AHeadTapFlapsItsWingsWhileItTalks) {
    tapAt(pixelOf("Stork/talkArea"));
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/flap"});
    EXPECT_EQ(wings(), "MoveWings");
    EXPECT_EQ(face("Stork"), "eyes_closed mouth_curious");
    stepSeconds(0.5);
    EXPECT_EQ(wings(), "MoveWings");
    // Two seconds have passed since the tap, by which time both the wings and the face must be
    // back at rest.
    stepSeconds(1.5);
    EXPECT_EQ(wings(), "Empty");
    EXPECT_EQ(face("Stork"), "eye_r eye_l mouth_standard");
}

TEST_F(Stork, ASecondHeadTapWhileItFlapsDoesNothing) {
    tapAt(pixelOf("Stork/talkArea"));
    stepSeconds(0.3);
    tapAt(pixelOf("Stork/talkArea"));
    EXPECT_EQ(playsOf("Sounds/flap"), 1);
    stepSeconds(2);
    tapAt(pixelOf("Stork/talkArea"));
    EXPECT_EQ(playsOf("Sounds/flap"), 2);
}

TEST_F(Stork, ItSnoresWithoutSquashingItsBeak) {
    auto& mouth = object("Stork/face/mouth_curious")->transform();
    float rest = mouth.localScale().y;
    // Fixes the next random draw so that the tap leads to the snore.
    forceNextDraw(80, 90);
    tapAt(pixelOf("Stork/soundsArea"));
    ASSERT_EQ(played(), std::vector<std::string>{"Sounds/snore_1"});
    // Samples the beak eight times over 2.4 s, since a squash that came and went would be missed
    // by a single check at the end.
    for (int i = 0; i < 8; ++i) {
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(mouth.localScale().y, rest);
    }
}

} // namespace
} // namespace wm::test
