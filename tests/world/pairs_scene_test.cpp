// The find-the-pair scene as the game ships it: it loads cleanly, the game fills its three
// containers, and everything a child sees in the foreground answers a tap: the large picture,
// the containers, the photo frame and its album arrows, and the letter blocks.

#include "characters/character_fixture.h"
#include "core/settings/user_preferences.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/preferences.h"
#include "world/pairs/selector_controller.h"
#include "world/photo_frame/letter_card_controller.h"
#include "world/photo_frame/photo_frame_controller.h"

#include <filesystem>

namespace wm::test {
namespace {

// Loads the shipped scene file into a character fixture and plays it through taps at the pixel
// positions of its objects. Each test starts with preferences in an empty folder of its own, the
// opening animation finished and the sound recorder cleared, so any recorded sound comes from the
// test's own taps. The tests then read sounds, scales, colours and child counts after waits fitted
// to the animations. Teardown undoes the preference redirection, which is global state.
class PairsScene : public CharacterFixture {
protected:
    void SetUp() override {
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_pairs_prefs_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        Preferences::setFolder(prefsDir_);
        // Reset after the folder is switched, so that preferences initialised by an earlier test
        // do not carry over into this one.
        UserPreferences::ResetInitialized();
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene6Pairs.json");
        // Without the text the dereference below would be undefined, so a scene that cannot be
        // read ends the setup here.
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene6Pairs");
        stepSeconds(3.5); // the containers drop in and the first picture slides in
        recorder().clearPlays();
    }
    void TearDown() override {
        // The folder setting is cleared before the directory is removed, so that nothing keeps
        // pointing at a deleted path, and the reset makes the next user initialise its preferences
        // afresh.
        Preferences::setFolder(std::nullopt);
        UserPreferences::ResetInitialized();
        std::filesystem::remove_all(prefsDir_);
    }
    SelectorController& game() { return *object("Pairs")->getComponent<SelectorController>(); }
    PhotoFrameController& frame() {
        return *object("PhotoFrame")->getComponent<PhotoFrameController>();
    }

    std::filesystem::path prefsDir_;
};

TEST_F(PairsScene, LoadsCleanlyAndFillsTheThreeContainers) {
    // Any line above Info fails the test and is printed with its message, so a new warning in the
    // scene's loading shows up here.
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(object(fmt::format("Pairs/Container{}", i))->transform().childCount(), 1) << i;
    EXPECT_NE(game().bigObject(), nullptr);
}

TEST_F(PairsScene, TenRoundsOfRightAndWrongTapsEachEndInANewPair) {
    int flashes = 0;
    std::vector<std::string> pairs;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // The name is stored before the taps, because the right tap replaces the picture and the
        // comparison at the end of the round needs the old one.
        pairs.push_back(game().bigObject()->PairName);
        recorder().clearPlays();
        // Left, middle, right, half a second apart: one is right, the others flash red.
        for (auto& c : game().Containers) {
            tapAt(pixelOf(c->transform().position().xy()));
            stepSeconds(0.25);
            // Sampled a quarter of a second after the tap, while the flash still shows. White has
            // a green value of 1 and red pulls it down, so under 0.9 counts as a flash; the
            // comparison adds 0 or 1.
            flashes += c->getComponent<SpriteRenderer>()->color.g < 0.9f;
            stepSeconds(0.25);
        }
        // All three containers are tapped and the recorder was cleared for this round, so exactly
        // one success sound means that one container, and no other, was right.
        EXPECT_EQ(playsOf("Sounds/pair_success"), 1);
        stepSeconds(9);
        EXPECT_NE(game().bigObject()->PairName, pairs.back()) << "a new pair came";
        for (auto& c : game().Containers)
            EXPECT_EQ(c->transform().childCount(), 1);
    }
    // Ten rounds hold at most 2 x 10 = 20 wrong taps. Asking for ten leaves room for taps whose
    // flash is not visible at the sampling moment.
    EXPECT_GE(flashes, 10) << "the wrong taps flashed";
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

TEST_F(PairsScene, TheLargePictureAnswersATapWithItsSound) {
    auto* big = game().bigObject()->Instation.get();
    ASSERT_NE(big, nullptr);
    tapAt(pixelOf(big->transform().position().xy()));
    EXPECT_EQ(played().size(), 1u);
    // The sound is expected right after the tap, but the rotation needs a few frames to leave
    // zero.
    step(5);
    EXPECT_NE(big->transform().localRotation(), 0) << "it wiggles";
}

TEST_F(PairsScene, TheSceneryInSightAnswersATapWithASoundAndAMovement) {
    for (const char* name : {"Sun", "Cloud Left", "Cloud Right", "Stage"}) {
        SCOPED_TRACE(name);
        recorder().clearPlays();
        Transform& t = object(name)->transform();
        // The resting scale is kept because some scenery may answer by scaling instead of turning;
        // either change counts as movement.
        Vec2 restScale = t.localScale();
        Vec2 at = t.position().xy();
        if (std::string(name) == "Stage") at.y -= 0.25f; // below the pictures' feet
        tapAt(pixelOf(at));
        EXPECT_EQ(played().size(), 1u);
        step(6);
        EXPECT_TRUE(t.localRotation() != 0 || t.localScale().x != restScale.x) << "it moves";
        // Gives the movement time to end before the next object is tapped.
        stepSeconds(1.2);
    }
}

TEST_F(PairsScene, ATapOnEmptySkySparklesWithASoftNote) {
    tapAt(pixelOf(Vec2{-3.2f, 3.2f}));
    ASSERT_EQ(played().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test: any of the soft
    // notes will do.
    EXPECT_EQ(played().front().rfind("Sounds/note_soft_", 0), 0u) << played().front();
}

TEST_F(PairsScene, ThePhotoFrameOpensTurnsItsAlbumAndCloses) {
    tapAt(pixelOf("PhotoFrame"));
    ASSERT_TRUE(frame().Maximized);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/photo_open"});
    // The album is checked against whichever photo is showing, so the test does not depend on the
    // scene's photo list beyond neighbouring photos having different names.
    auto first = frame().SpriteName();
    step(); // the arrows become touchable
    tapAt(pixelOf("PhotoFrame/buttonCancel/Next"));
    EXPECT_NE(frame().SpriteName(), first);
    tapAt(pixelOf("PhotoFrame/buttonCancel/Previous"));
    EXPECT_EQ(frame().SpriteName(), first);
    // The open frame lies over the containers: a tap there is the frame's alone.
    for (auto& c : game().Containers) {
        tapAt(pixelOf(c->transform().position().xy()));
        stepSeconds(0.3);
        // A tap that reached a container would either flash it red or count as the right answer.
        // White colour and a picture still in place rule out both.
        EXPECT_EQ(c->getComponent<SpriteRenderer>()->color, Color::white()) << c->name();
        EXPECT_NE(c->transform().childCount(), 0) << c->name();
    }
    tapAt(pixelOf("PhotoFrame/buttonCancel"));
    EXPECT_FALSE(frame().Maximized);
}

TEST_F(PairsScene, ALetterBlockFlipsToTheNextLetterWithASound) {
    auto& block = *object("Letters/LetterA")->getComponent<LetterCardController>();
    auto& letter = *object("Letters/LetterA/face/letter")->getComponent<SpriteRenderer>();
    EXPECT_EQ(letter.sprite.name, "pairs/let_latin_01");
    tapAt(pixelOf("Letters/LetterA"));
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/card_flip"});
    stepSeconds(0.15);
    // At rest the face's horizontal scale is 0.72, so it must have shrunk below 0.648 by now. The
    // absolute value allows for a mirrored face.
    EXPECT_LT(std::fabs(object("Letters/LetterA/face")->transform().lossyScale().x), 0.72f * 0.9f)
        << "turning about its vertical axis";
    stepSeconds(0.5);
    EXPECT_FALSE(block.flipping());
    EXPECT_EQ(letter.sprite.name, "pairs/let_latin_02");
    // Compared with its sign, so a face left mirrored after the flip would fail as well.
    EXPECT_NEAR(object("Letters/LetterA/face")->transform().lossyScale().x, 0.72f, 1e-3f);
}

} // namespace
} // namespace wm::test
