// Left alone for 30 s, an animal closes its eyes for a moment, and again every 30 s.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"

namespace wm::test {
namespace {

constexpr const char* kNormal = "eye_r eye_l mouth_standard";
constexpr const char* kNotMe = "eyes_closed mouth_standard";

class AnimalIdle : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters(
            {character("Cow", "CowController", 0, -2.5f, R"("TalkSound": "Sounds/moo")")});
    }
    AnimalController& cow() { return *object("Cow")->getComponent<AnimalController>(); }
    // Steps to `seconds` after the scene was made.
    void stepTo(double seconds) { stepSeconds(seconds - now()); }
};

TEST_F(AnimalIdle, ThirtySecondsAfterTheStartTheEyesClose) {
    stepTo(29);
    EXPECT_EQ(face("Cow"), kNormal);
    stepTo(30.5);
    EXPECT_EQ(face("Cow"), kNotMe);
    stepTo(32.5);
    EXPECT_EQ(face("Cow"), kNormal);
    stepTo(59);
    EXPECT_EQ(face("Cow"), kNormal);
    stepTo(60.5);
    EXPECT_EQ(face("Cow"), kNotMe) << "and again every 30 s";
}

// Without a restart the eyes would close at 30 s and 60 s. The touch at about 20 s moves the next
// closing to about 50 s, so closed eyes at touchedAt + 30.5 fit only a wait counted from the
// touch.
TEST_F(AnimalIdle, ATouchStartsTheWaitAgain) {
    stepTo(20);
    tapAt(pixelOf("Cow/talkArea"));
    // Read after the tap, since the tap itself may take some steps.
    double touchedAt = now();
    stepTo(touchedAt + 29);
    EXPECT_EQ(face("Cow"), kNormal);
    stepTo(touchedAt + 30.5);
    EXPECT_EQ(face("Cow"), kNotMe);
}

TEST_F(AnimalIdle, ABusyAnimalKeepsItsFace) {
    stepTo(27);
    // Started 3 s before the mark, so the dance is what the 30 s mark meets. The task is not
    // awaited, which lets the test go on stepping.
    cow().Dance().Forget();
    stepTo(30.5);
    EXPECT_EQ(face("Cow"), kNormal);
}

} // namespace
} // namespace wm::test
