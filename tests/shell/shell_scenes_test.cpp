// The shipped shell scenes, as a person uses them: the menu's play button, the gate in front of
// the options, a language change, the quit panel, the scene selector's tiles and the way back.

#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "harness/expected_offline_errors.h"
#include "platform/audio/audio_system.h"
#include "platform/core/resources.h"
#include "platform/localization/localization.h"
#include "platform/render/atlas_library.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "shell/navigation/game_manager.h"
#include "shell/options/for_russian_controller.h"
#include "shell/parental_gate/calculator_manager.h"
#include "storage/temp_folder.h"
#include "ui/ui_fixture.h"

#include <filesystem>

namespace wm::test {
namespace {

// Each test gets the scene files from the source tree and art, sounds and configuration from the
// built folder, then works through start(), tapAt() and the query helpers. Resources, the two
// libraries, Preferences and the Application handlers are process-wide, so the constructor points
// them at this test's data and the destructor puts the old root and scene folder back. The saved
// paths are read in the initializer list, before the body overwrites them.
class ShellScenes : public UiFixture {
protected:
    ShellScenes() : savedRoot_(Resources::root()), savedScenes_(Resources::scenesDir()) {
        Resources::setRoot(MEADOW_RESOURCES); // the built atlases and the configuration
        Resources::setScenesDir(MEADOW_SOURCE_SCENES);
        // Both libraries outlive a single test, so they are emptied once the folders have changed;
        // entries left by an earlier test would otherwise stay in use here.
        AtlasLibrary::instance().clear();
        TemplateLibrary::instance().clear();
        // There may be no current audio system, in which case the clip root stays as it was.
        if (auto* audio = AudioSystem::current())
            audio->clips().setRoot(std::filesystem::path(MEADOW_RESOURCES) / "audio");
        Preferences::setFolder(prefs.path());
        // The first handler, for screen-on requests, is left empty because these tests don't look
        // at it. Returning true reports the link as opened, though it is only recorded.
        Application::setHandlers({{}, [this](const std::string& url) {
                                      opened.push_back(url);
                                      return true;
                                  }});
    }
    ~ShellScenes() override {
        // The link handler captures this, so it has to go before the members, opened among them,
        // are destroyed.
        Application::setHandlers({});
        TemplateLibrary::instance().clear();
        Resources::setRoot(savedRoot_);
        Resources::setScenesDir(savedScenes_);
        AtlasLibrary::instance().clear();
    }

    // Loads the scene from its text under its own name, so activeScene() reports that name. A
    // missing file fails the assertion, which leaves only this helper: the calling test still runs
    // on.
    void start(const std::string& scene) {
        auto text =
            Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / (scene + ".json"));
        ASSERT_TRUE(text) << scene;
        loadScene(*text, scene);
        step(2);
    }
    void stepUntilLoaded() {
        // The limit of 60 frames keeps a load that never finishes from hanging the run; the
        // caller's check of the active scene then fails instead. The two steps after the loop let
        // the new scene run before it is tapped.
        for (int i = 0; i < 60 && runtime().scenes().hasPendingLoad(); ++i)
            step();
        step(2);
    }
    const std::string& activeScene() { return runtime().scenes().activeSceneName(); }

    // Turns the element's canvas rectangle into screen coordinates, which is what the input
    // helpers take. A missing element fails the test here, while one without a canvas frame yields
    // a default point.
    Vec2 centreOf(const std::string& path) {
        auto* rt = component<RectTransform>(path);
        EXPECT_TRUE(rt) << path;
        if (!rt || !rt->canvasFrame()) return {};
        return rt->canvas()->canvasToScreen(rt->canvasFrame()->rect()).center();
    }
    // Reference pixels of the element's smaller side.
    float sizeOf(const std::string& path) {
        // Measured in canvas units, not screen pixels, so the result doesn't follow the window
        // size: a 400 by 520 element gives 400. A missing element or frame gives 0, which fails
        // the minimum-size checks.
        auto* rt = component<RectTransform>(path);
        if (!rt || !rt->canvasFrame()) return 0;
        auto r = rt->canvasFrame()->rect();
        return std::min(r.size().x, r.size().y);
    }
    // Presses and releases at the same point with no path between. Only a position is sent, not
    // the target object, so the element has to be laid out where the tap should land.
    void tapAt(const std::string& path) {
        Vec2 p = centreOf(path);
        pointerGesture(p, {}, p);
    }
    // False for an object that is inactive, itself or through a parent, and equally for a path
    // that matches no object.
    bool shows(const std::string& path) {
        auto* o = object(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        auto* t = component<UiText>(path);
        // The placeholder carries the path, so a failed comparison prints which label was missing.
        return t ? t->text : "<no text at " + path + ">";
    }
    // Finds the button by comparing the labels with the set the gate has chosen, so it works
    // wherever the right answer is placed. It returns straight after the tap, since the gate may
    // already have closed. The gate must be open before this is called.
    void solveGate() {
        auto* gate = component<CalculatorManager>("Canvas/Calculator/Box");
        ASSERT_TRUE(gate);
        for (auto* b : {"Answer1", "Answer2", "Answer3", "Answer4"})
            if (text(std::string("Canvas/Calculator/Box/Answers/") + b + "/Label") ==
                gate->SelectedSet().GoodAnswer) {
                tapAt(std::string("Canvas/Calculator/Box/Answers/") + b);
                return;
            }
        FAIL() << "no button shows the answer";
    }
    // The release gets a frame of its own, so a second call in the same test counts as a new
    // press.
    void pressBack() {
        input().keyPress(Key::Escape);
        step();
        input().keyRelease(Key::Escape);
        step();
    }

    TempFolder prefs;
    std::vector<std::string> opened;

private:
    std::filesystem::path savedRoot_, savedScenes_;
};

TEST_F(ShellScenes, BothScenesLoadWithoutAWarning) {
    for (auto* scene : {"Menu", "SceneSelector"}) {
        // Emptied for each scene, so a warning is reported under the scene that caused it.
        log.clear();
        start(scene);
        for (auto& l : log.lines())
            if (!IsExpectedOfflineError(l.message))
                EXPECT_LT(l.level, LogLevel::Warning) << scene << ": " << l.message;
        EXPECT_TRUE(GameManager::InScene()) << scene;
        EXPECT_TRUE(object("TouchInspector")) << scene;
    }
}

TEST_F(ShellScenes, ThePlayButtonIsBigAndLeadsToTheSceneSelector) {
    start("Menu");
    EXPECT_GE(sizeOf("Canvas/Main/PlayButton"), 400);
    tapAt("Canvas/Main/PlayButton");
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(ShellScenes, OptionsOpenOnlyThroughTheGate) {
    start("Menu");
    tapAt("Canvas/Main/OptionsButton");
    EXPECT_TRUE(shows("Canvas/Calculator"));
    EXPECT_FALSE(shows("Canvas/Options"));
    EXPECT_EQ(text("Canvas/Calculator/Box/Prompt"), "For parents: tap the right answer");
    solveGate();
    EXPECT_FALSE(shows("Canvas/Calculator"));
    EXPECT_TRUE(shows("Canvas/Options"));
    EXPECT_FALSE(shows("Canvas/Main"));
    EXPECT_EQ(text("Canvas/Options/Box/GameScrollPanel/Title"), "Settings");
    pressBack();
    EXPECT_FALSE(shows("Canvas/Options"));
    EXPECT_TRUE(shows("Canvas/Main"));
}

TEST_F(ShellScenes, AWrongAnswerClosesTheGateAndNothingOpens) {
    start("Menu");
    tapAt("Canvas/Main/RateButton");
    auto* gate = component<CalculatorManager>("Canvas/Calculator/Box");
    // Taps the first button whose label differs from the right answer: Answer1 as a rule, or
    // Answer2 when Answer1 is right. The break matters, because the tap closes the gate and the
    // others must not be tapped.
    for (auto* b : {"Answer1", "Answer2", "Answer3", "Answer4"})
        if (text(std::string("Canvas/Calculator/Box/Answers/") + b + "/Label") !=
            gate->SelectedSet().GoodAnswer) {
            tapAt(std::string("Canvas/Calculator/Box/Answers/") + b);
            break;
        }
    EXPECT_FALSE(shows("Canvas/Calculator"));
    EXPECT_TRUE(shows("Canvas/Main"));
    EXPECT_FALSE(shows("Canvas/Options"));
}

TEST_F(ShellScenes, TheRatingScreenOpensBehindTheGate) {
    start("Menu");
    tapAt("Canvas/Main/RateButton");
    EXPECT_FALSE(shows("Canvas/RateUs"));
    solveGate();
    EXPECT_TRUE(shows("Canvas/RateUs/Box/DoYouEnjoy"));
    tapAt("Canvas/RateUs/Box/DoYouEnjoy/Buttons/Yes");
    tapAt("Canvas/RateUs/Box/Yes/Buttons/Rate");
    // An assertion rather than an expectation, because the next line indexes the list and would
    // read past the end if nothing had been opened.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], DeploymentConfig::Current().AppStoreDetailsPageUrl);
    // The test went one step in, from DoYouEnjoy to Yes, so Back is tapped twice and the panel is
    // checked only after the second tap.
    tapAt("Canvas/RateUs/Box/Back");
    tapAt("Canvas/RateUs/Box/Back");
    EXPECT_FALSE(shows("Canvas/RateUs"));
    EXPECT_TRUE(shows("Canvas/Main"));
}

TEST_F(ShellScenes, TheSwitchesChangeAndStoreTheSettings) {
    start("Menu");
    // The tap flips the switch, so the expectation of false below means something only if the
    // music starts on.
    ASSERT_TRUE(GlobalSettings::MusicOn) << "loaded from fresh preferences";
    tapAt("Canvas/Main/OptionsButton");
    solveGate();
    tapAt("Canvas/Options/Box/GameScrollPanel/Rows/MusicRow/Toggle");
    EXPECT_FALSE(GlobalSettings::MusicOn);
    EXPECT_FALSE(
        component<UiToggle>("Canvas/Options/Box/GameScrollPanel/Rows/MusicRow/Toggle")->isOn);
    // Shows that the music switch leaves the sound setting alone.
    EXPECT_TRUE(GlobalSettings::SoundOn);
}

TEST_F(ShellScenes, ALanguageChosenOnThePanelChangesTheAdultsTexts) {
    start("Menu");
    tapAt("Canvas/Main/OptionsButton");
    solveGate();
    tapAt("Canvas/Options/Box/GameScrollPanel/Rows/LanguageRow/LanguageButton");
    EXPECT_TRUE(shows("Canvas/Options/Box/PanelLanguage"));
    EXPECT_FALSE(shows("Canvas/Options/Box/PrivacyPolicy"));
    tapAt("Canvas/Options/Box/PanelLanguage/Languages/Content/PolishButton");
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Polish);
    EXPECT_FALSE(shows("Canvas/Options/Box/PanelLanguage"));
    // The title was on screen before the choice, so this proves that texts already shown are
    // replaced without loading the scene again.
    EXPECT_EQ(text("Canvas/Options/Box/GameScrollPanel/Title"), "Ustawienia");
    EXPECT_EQ(text("Canvas/Options/Box/PrivacyPolicy/Label"), "Polityka prywatności");
}

TEST_F(ShellScenes, ThePrivacyPolicyIsBehindTheGateAndOpensTheConfiguredPage) {
    start("Menu");
    tapAt("Canvas/Main/OptionsButton");
    solveGate();
    tapAt("Canvas/Options/Box/PrivacyPolicy");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], DeploymentConfig::Current().PrivacyPolicyUrl);
    // rfind with position 0 matches only at the start, so this is a prefix test. It catches an
    // empty configured address, which the comparison above would accept.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(ShellScenes, TheBackKeyOnTheMenuAsksBeforeLeaving) {
    start("Menu");
    pressBack();
    EXPECT_TRUE(shows("Canvas/Quit"));
    EXPECT_EQ(text("Canvas/Quit/Box/Question"), "Do you want to leave?");
    tapAt("Canvas/Quit/Box/Buttons/No");
    EXPECT_FALSE(shows("Canvas/Quit"));
    // Answering No must leave the request unset; the second round then shows that the panel can be
    // opened again and that Yes sets it.
    EXPECT_FALSE(Application::quitRequested());
    pressBack();
    tapAt("Canvas/Quit/Box/Buttons/Yes");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ShellScenes, TheSelectorHasABigPictureTilePerGameSceneAndTheBuiltOnesWork) {
    start("SceneSelector");
    for (auto* tile : {"Farm", "Garden", "Pond", "Market", "Road", "Pairs"}) {
        auto path = std::string("Canvas/Main/Tiles/") + tile + "Tile";
        EXPECT_GE(sizeOf(path), 400) << tile;
        std::string name = tile;
        // Of the six tiles only Pond is expected to have no UiButton. A scene that becomes
        // playable has to be added here.
        bool works = name == "Farm" || name == "Garden" || name == "Road" || name == "Pairs" ||
                     name == "Market";
        EXPECT_EQ(bool(component<UiButton>(path)), works) << tile;
    }
    tapAt("Canvas/Main/Tiles/PondTile");
    // Gives a wrongly started load a few frames to show itself before the active scene is checked.
    step(3);
    EXPECT_EQ(activeScene(), "SceneSelector");
    tapAt("Canvas/Main/Tiles/GardenTile");
    // Compares the manager's own record of the current scene, so the test doesn't wait for the
    // game scene to finish loading.
    EXPECT_EQ(GameManager::CurrentSceneName(), "GameScene2Garden");
}

TEST_F(ShellScenes, TheFarmTileOpensTheFarm) {
    start("SceneSelector");
    tapAt("Canvas/Main/Tiles/FarmTile");
    EXPECT_EQ(GameManager::CurrentSceneName(), "GameScene1Farm");
}

TEST_F(ShellScenes, TheMarketTileOpensTheMarket) {
    start("SceneSelector");
    tapAt("Canvas/Main/Tiles/MarketTile");
    EXPECT_EQ(GameManager::CurrentSceneName(), "GameScene4Market");
}

TEST_F(ShellScenes, ThePairsTileOpensTheFindThePairScene) {
    start("SceneSelector");
    tapAt("Canvas/Main/Tiles/PairsTile");
    EXPECT_EQ(GameManager::CurrentSceneName(), "GameScene6Pairs");
}

TEST_F(ShellScenes, TheSelectorsBackButtonAndBackKeyReturnToTheMenu) {
    start("SceneSelector");
    tapAt("Canvas/Main/BackButton");
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "Menu");
    tapAt("Canvas/Main/PlayButton");
    stepUntilLoaded();
    // Returns to the selector first, so the button and the back key are each tried from there.
    pressBack();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "Menu");
}

} // namespace
} // namespace wm::test
