// Every touch in the menu and the farm answers at once: scenery wobbles with a sound, a tap on
// empty sky or grass sparkles with a soft note, and a tap on a button is left to the button.

#include "characters/character_fixture.h"
#include "platform/render/particle_system.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_toggle.h"
#include "shell/ui_sounds/click_sound_for_buttons.h"

#include <algorithm>
#include <unistd.h>

namespace wm::test {
namespace {

// Taps and drags on the menu and farm scenes and checks the sounds, movements and particles that
// follow. SetUp points the preferences at a fresh folder, loads the scene named by the parameter,
// lets it settle and then clears the recorded plays, so a test hears its own touches alone.
// playedOneOf and sparkles read the outcome back. MenuTouches reuses all this for the menu's own
// animals and button. The second half presses nothing: it loads a scene and looks for a
// ClickSoundForButtons on or above its buttons and switches.
class EveryTouchAnswered : public CharacterFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of one
        // another's preferences.
        prefs_ =
            std::filesystem::temp_directory_path() / ("wm_answers_" + std::to_string(::getpid()));
        std::filesystem::create_directories(prefs_);
        Preferences::setFolder(prefs_);
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        (std::string(GetParam()) + ".json"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a scene
        // that was not read.
        ASSERT_TRUE(text.has_value());
        loadScene(*text, GetParam());
        settle(2);
        recorder().clearPlays();
    }
    void TearDown() override { std::filesystem::remove_all(prefs_); }

    bool playedOneOf(std::initializer_list<const char*> clips) {
        for (auto* c : clips)
            if (playsOf(c) > 0) return true;
        return false;
    }
    // Gives -1 when the sparkle object is missing, so that neither "equal to 0" nor "greater than
    // 0" can pass by accident.
    int sparkles() {
        auto* sparkle = object("TapSparkle/Sparkle");
        return sparkle ? sparkle->getComponent<ParticleSystem>()->particleCount() : -1;
    }

    std::filesystem::path prefs_;
};

TEST_P(EveryTouchAnswered, ATapOnScenerySoundsAndMovesItWithinAFrameAndItComesBackToRest) {
    // The farm's bushes stand behind the characters, which take those taps; its tree's crown
    // is free.
    std::vector<std::pair<const char*, float>> scenery = {{"Tree", 1.6f}};
    // Wrapped in std::string because comparing two const char* would compare addresses, not
    // letters.
    if (GetParam() == std::string("Menu")) scenery.push_back({"Bush", 0.2f});
    for (auto [name, above] : scenery) {
        SCOPED_TRACE(name);
        auto* scenery = object(name);
        ASSERT_NE(scenery, nullptr);
        // The resting pose is taken before the tap, as the wobble changes these values.
        Vec2 restScale = scenery->transform().localScale();
        float restTurn = scenery->transform().localRotation();
        // Tree and bush share one rustle clip; without clearing, the bush's count of exactly 1
        // would include the tree's.
        recorder().clearPlays();
        Vec3 at = scenery->transform().position();
        // The offset lifts the tap from the object's position to a spot that can be hit, 1.6 units
        // up for the tree and 0.2 for the bush.
        tapAt(pixelOf(Vec2{at.x, at.y + above}));
        EXPECT_EQ(playsOf("Sounds/rustle_1"), 1);
        step();
        Vec2 scale = scenery->transform().localScale();
        // Scenery may answer by scaling or by turning, so a change in either one is enough.
        EXPECT_TRUE(scale.x != restScale.x || scenery->transform().localRotation() != restTurn)
            << "it moves at once";
        stepSeconds(1.5);
        EXPECT_NEAR(scenery->transform().localScale().x, restScale.x, 1e-3f);
        EXPECT_NEAR(scenery->transform().localRotation(), restTurn, 1e-2f);
    }
}

TEST_P(EveryTouchAnswered, ATapOnEmptySkySparklesWithASoftNote) {
    EXPECT_EQ(sparkles(), 0);
    tapAt(pixelOf(Vec2{-3.5f, 2.0f}));
    EXPECT_TRUE(playedOneOf({"Sounds/note_soft_1", "Sounds/note_soft_2", "Sounds/note_soft_3",
                             "Sounds/note_soft_4", "Sounds/note_soft_5"}));
    EXPECT_GT(sparkles(), 0);
    stepSeconds(2);
    EXPECT_EQ(sparkles(), 0) << "the sparkle fades";
}

TEST_P(EveryTouchAnswered, ASwipeOrATapOnAThingIsNotAnEmptyTap) {
    auto* tree = object("Tree");
    Vec3 at = tree->transform().position();
    tapAt(pixelOf(Vec2{at.x, at.y + 1.6f}));
    // The recorder is not cleared between the tap on the tree and this swipe, so the single check
    // below covers both.
    drag(pixelOf(Vec2{0, 1}), {pixelOf(Vec2{2, 1}), pixelOf(Vec2{4, 1}), pixelOf(Vec2{6, 1})});
    EXPECT_FALSE(playedOneOf({"Sounds/note_soft_1", "Sounds/note_soft_2", "Sounds/note_soft_3",
                              "Sounds/note_soft_4", "Sounds/note_soft_5"}));
}

INSTANTIATE_TEST_SUITE_P(MenuAndFarm, EveryTouchAnswered,
                         ::testing::Values("Menu", "GameScene1Farm"));

// A class of its own lets these tests run for the menu alone, while the base suite also runs for
// the farm.
class MenuTouches : public EveryTouchAnswered {};

TEST_P(MenuTouches, TheMenusCowAndPigAnswerWithTheirVoices) {
    for (auto [name, clip] : {std::pair{"Cow", "Sounds/moo"}, std::pair{"Pig", "Sounds/oink"}}) {
        Vec3 at = object(name)->transform().position();
        tapAt(pixelOf(Vec2{at.x, at.y}));
        EXPECT_EQ(playsOf(clip), 1) << name;
    }
}

TEST_P(MenuTouches, APressOnThePlayButtonIsTheButtonsNotAnEmptyTap) {
    // The button sits 30 units off the middle in a layout 1080 high. On a screen 720 high that is
    // 30 * 720 / 1080 = 20 pixels, so the tap lands at (640, 340).
    tapAt({640, 360 - 30 * 720.0f / 1080});
    EXPECT_FALSE(playedOneOf({"Sounds/note_soft_1", "Sounds/note_soft_2", "Sounds/note_soft_3",
                              "Sounds/note_soft_4", "Sounds/note_soft_5"}));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuTouches, ::testing::Values("Menu"));

} // namespace
} // namespace wm::test

namespace wm::test {
namespace {

// Every button and switch of every screen clicks when pressed: each sits below a
// ClickSoundForButtons (the screens' roots carry one).
class EveryButtonClicks : public CharacterFixture,
                          public ::testing::WithParamInterface<std::string> {};

// Starts at the object itself and climbs until parent() is null, so a ClickSoundForButtons on the
// object or on an ancestor counts.
bool clicks(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<ClickSoundForButtons>()) return true;
    return false;
}

TEST_P(EveryButtonClicks, EveryButtonAndSwitchHasItsClick) {
    auto prefs =
        std::filesystem::temp_directory_path() / ("wm_clicks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    Preferences::setFolder(prefs);
    auto text =
        Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / (GetParam() + ".json"));
    ASSERT_TRUE(text.has_value());
    loadScene(*text, GetParam());
    // The check is an EXPECT, so one run lists the silent buttons of the scene together instead of
    // stopping at the first.
    world().forEachObject([&](GameObject& o) {
        if (o.getComponent<UiButton>() || o.getComponent<UiToggle>())
            EXPECT_TRUE(clicks(o)) << o.path() << " presses in silence";
    });
    std::filesystem::remove_all(prefs);
}

// Runs while the tests are registered, so a scene file added to the folder gets its own test
// without a change here. Names starting with "Demo" and physics_settings are left out.
std::vector<std::string> everyScene() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(MEADOW_SOURCE_SCENES)) {
        auto name = e.path().stem().string();
        if (e.path().extension() == ".json" && !name.starts_with("Demo") &&
            name != "physics_settings")
            names.push_back(name);
    }
    // A directory is listed in no promised order; sorting keeps the numbering of the tests the
    // same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, EveryButtonClicks, ::testing::ValuesIn(everyScene()));

} // namespace
} // namespace wm::test
