// The frog: a tap croaks or jumps, never while its last sound still plays; a drag holds the leap
// pose and lets it bump into the animals; the animal's own tap and swipe reactions never reach
// it. Built from the scene's own Frog template.

#include "characters/character_fixture.h"
#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/softbody/jelly_sprite.h"
#include "world/pond/frog_controller.h"

namespace wm::test {
namespace {

constexpr const char* kNormal = "eye_r eye_l mouth_standard";
constexpr const char* kSmile = "eyes_closed mouth_happy";
constexpr const char* kCurious = "eyes_closed mouth_curious";

class Frog : public CharacterFixture {
protected:
    // The frog on a pad of its own: "FrogCollider" holds it up until the first jump.
    void loadFrog(const std::string& overrides = "") {
        loadCharacters(
            {R"({"name": "FrogCollider", "position": [0, -2.6],
                            "components": [{"type": "BoxCollider2D", "size": [3, 0.4]}]})",
             R"({"name": "Frog", "template": "Frog", "position": [0, -1.2], "scale": 0.7)" +
                 (overrides.empty() ? std::string() : ", \"components\": [" + overrides + "]") +
                 "}"});
        settle(1.0);
        recorder().clearPlays();
    }
    FrogController& frog() { return *object("Frog")->getComponent<FrogController>(); }
    Vec2 centre() { return object("Frog")->transform().position().xy(); }
    Vec2 belly() { return pixelOf(centre() + Vec2{0, -0.3f}); }
    std::string pose() { return object("Frog")->getComponent<Animator>()->currentState(); }
    // What its taps say: the landing squish and the fling whoosh are not theirs.
    std::vector<std::string> voice() const {
        std::vector<std::string> out;
        for (auto& clip : played())
            if (clip != "Sounds/squish_soft" && clip != "Sounds/whoosh_2") out.push_back(clip);
        return out;
    }
    // A draw of 0..99 with the given parity for the next tap.
    void tapDrawing(bool even) {
        forceNextDraw(even ? 0 : 1, even ? 1 : 2);
        tapAt(belly());
    }
};

TEST_F(Frog, AnEvenDrawCroaksWithThreeCuriousBlinks) {
    loadFrog();
    tapDrawing(true);
    EXPECT_EQ(voice(), std::vector<std::string>{"Sounds/croak"});
    std::vector<std::string> faces;
    for (double t : {0.2, 0.5, 0.5, 0.5, 0.5, 0.5}) {
        stepSeconds(t);
        faces.push_back(face("Frog"));
    }
    EXPECT_EQ(faces,
              (std::vector<std::string>{kCurious, kNormal, kCurious, kNormal, kCurious, kNormal}));
    EXPECT_TRUE(object("FrogCollider")) << "only a jump frees it";
    EXPECT_EQ(pose(), "Empty");
}

TEST_F(Frog, AnOddDrawJumpsOffItsPadWithAHiccupAndAPose) {
    loadFrog();
    float before = centre().y;
    tapDrawing(false);
    EXPECT_EQ(voice(), std::vector<std::string>{"Sounds/hiccup_2"});
    EXPECT_EQ(face("Frog"), kSmile);
    EXPECT_EQ(pose(), "Jump");
    EXPECT_FALSE(object("Frog/shadow")->activeSelf());
    float highest = before;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        highest = std::max(highest, centre().y);
    }
    EXPECT_GT(highest, before + 0.8f) << "a leap, not a twitch";
    EXPECT_EQ(object("FrogCollider"), nullptr) << "the first jump frees it from its pad";
    stepSeconds(1.2);
    EXPECT_EQ(pose(), "Empty");
    EXPECT_EQ(face("Frog"), kNormal);
    EXPECT_LT(centre().y, before - 0.5f) << "nothing holds it up any more";
}

TEST_F(Frog, ATapWhileItsHiccupStillSoundsDoesNothing) {
    loadFrog(R"({"type": "FrogController", "HiccupSound": "Sounds/rain_loop"})");
    tapDrawing(false);
    stepSeconds(1.5);
    ASSERT_TRUE(frog().soundPlaying());
    tapDrawing(true);
    tapDrawing(false);
    EXPECT_EQ(voice(), std::vector<std::string>{"Sounds/rain_loop"});
    EXPECT_EQ(face("Frog"), kNormal);
}

TEST_F(Frog, LaterJumpsFindNoColliderToRemove) {
    loadFrog();
    tapDrawing(false);
    stepSeconds(2.5);
    ASSERT_EQ(object("FrogCollider"), nullptr);
    // A pad that is not the frog's holder stays where it is.
    auto pad = GameObject::create("LilyPad");
    (void)pad;
    tapDrawing(false);
    stepSeconds(2.5);
    EXPECT_EQ(playsOf("Sounds/hiccup_2"), 2);
    EXPECT_TRUE(object("LilyPad"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(Frog, OverManyTapsItCroaksAndJumpsAboutEquallyOften) {
    loadFrog();
    for (int i = 0; i < 60; ++i) {
        // back onto the middle, so every tap finds it
        object("Frog")->getComponent<JellySprite>()->setPosition({0, -3.2f});
        step(2);
        tapAt(belly());
        stepSeconds(0.6);
    }
    int croaks = playsOf("Sounds/croak"), hiccups = playsOf("Sounds/hiccup_2");
    EXPECT_EQ(croaks + hiccups, 60);
    EXPECT_GT(croaks, 18);
    EXPECT_GT(hiccups, 18);
}

TEST_F(Frog, DraggingHoldsTheLeapPoseThenLettingGoReturnsAfter1200Ms) {
    loadFrog();
    int animals = PhysicsSettings::instance().nameToLayer("Animals");
    ASSERT_GE(animals, 0);
    EXPECT_NE(object("Frog")->layer(), animals);
    Vec2 from = belly();
    std::vector<Vec2> path;
    for (int i = 1; i <= 12; ++i)
        path.push_back(from + Vec2{float(i) * 12, float(i) * 6});
    drag(from, path);
    EXPECT_EQ(pose(), "Jump");
    EXPECT_FALSE(object("Frog/shadow")->activeSelf());
    EXPECT_EQ(object("Frog")->layer(), animals);
    auto* jelly = object("Frog")->getComponent<JellySprite>();
    EXPECT_EQ(jelly->centralBody()->gameObject().layer(), animals);
    for (auto* point : jelly->ringBodies())
        EXPECT_EQ(point->gameObject().layer(), animals);
    stepSeconds(1.1);
    EXPECT_EQ(pose(), "Jump");
    stepSeconds(0.2);
    EXPECT_EQ(pose(), "Empty");
    EXPECT_TRUE(voice().empty()) << "a drag is no tap";
}

TEST_F(Frog, EveryFlingOfANewTouchWhooshesOnce) {
    loadFrog();
    for (int touch = 1; touch <= 2; ++touch) {
        Vec2 from = belly();
        std::vector<Vec2> path;
        for (int i = 1; i <= 10; ++i)
            path.push_back(from + Vec2{float(i % 2 ? 40 : -40), 0});
        drag(from, path);
        stepSeconds(1.5);
        EXPECT_EQ(playsOf("Sounds/whoosh_2"), touch);
    }
}

// The animal's own reactions are not the frog's: no bubble, no swipe faces, no crazy eyes.
TEST_F(Frog, AWildScribbleLeavesItsFaceAndBubbleAlone) {
    loadFrog();
    Vec2 from = belly();
    std::vector<Vec2> path;
    for (int i = 0; i < 24; ++i)
        path.push_back(from + Vec2{i % 2 ? 160.0f : -160.0f, 0});
    drag(from, path);
    for (double t : {0.1, 1.0, 3.0}) {
        stepSeconds(t);
        EXPECT_EQ(face("Frog"), kNormal);
    }
    EXPECT_FALSE(isActive("Frog/talkBubble"));
    tapDrawing(true);
    EXPECT_FALSE(isActive("Frog/talkBubble")) << "its taps are its own";
}

} // namespace
} // namespace wm::test
