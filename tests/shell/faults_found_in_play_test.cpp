// Faults found when the game was tried as a new user would: each test plays the shipped scenes
// through real frames and taps, and failed before its fix.

#include "core/audio/audio_manager2.h"
#include "core/settings/access_keys.h"
#include "core/settings/deployment_config.h"
#include "core/settings/language_names.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_toggle.h"
#include "shipped_scene_fixture.h"

namespace wm::test {
namespace {

// Plays whole scenes with taps, flings and frames and checks stored switches, page links, the
// language list, the gate's layout and button clicks. The constructor and destructor reset state
// that outlives a scene: the configuration, the audio manager's run state and the listener's
// pause. Tests of the options go through openOptions, which solves the gate on the way.
// inkOnScreen and clicksHeard turn a drawn text and the recorded audio into values to compare.
// StoredSwitches is the exception that builds its own small scene, because it has to vary the
// order of the objects.
class FaultsFoundInPlay : public ShippedSceneFixture {
protected:
    FaultsFoundInPlay() {
        DeploymentConfig::Reset(); // the shipped configuration
        AudioManager2::ForgetRunState();
    }
    ~FaultsFoundInPlay() override {
        // The pause belongs to the listener as a whole, not to a scene. A StoredSwitches case with
        // the switches off ends with it set, and the next test would start silent.
        AudioListener::setPause(false);
        DeploymentConfig::Reset();
    }

    // A failed ASSERT in here leaves this helper only; the calling test goes on and fails at its
    // next step.
    void openOptions() {
        tapAt("Canvas/Main/OptionsButton");
        solveGate();
        ASSERT_TRUE(shows("Canvas/Options"));
    }
    // Where a centred text's glyphs land on the screen: the inked pixels of its texture.
    static Rect inkOnScreen(const UiText& text, Rect box) {
        const Image& img = text.texture()->image();
        // The bounds start inside out, with the minimum at the far edge and the maximum at -1, so
        // the first inked pixel sets all four.
        int minX = img.width(), maxX = -1, minY = img.height(), maxY = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y).a > 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        // Image rows count downwards while screen y grows upwards, so the image's first row lies
        // half its height above the centre of the box.
        Vec2 topLeft = box.center() + Vec2{-0.5f * img.width(), 0.5f * img.height()};
        // The + 1 takes in the full width of the last inked pixel. For a 100 by 40 image centred
        // at (200, 300) the top left is (150, 320); ink in rows 5 to 14 then spans y from 320 - 15
        // = 305 to 320 - 5 = 315.
        return {{topLeft.x + float(minX), topLeft.y - float(maxY + 1)},
                {topLeft.x + float(maxX + 1), topLeft.y - float(minY)}};
    }
    // Without a recording backend there is nothing to count, and the result is 0.
    int clicksHeard() {
        auto* r = AudioSystem::current()->recording();
        return r ? int(r->playsOf("Sounds/click_ui").size()) : 0;
    }
};

// ---- the stored switches hold from the first frame of the next run

struct StoredSwitchCase {
    const char* name;
    // Whether UserPreferences stands before or after the objects that depend on the switches.
    bool preferencesFirst;
    bool stored; // all three switches
};

class StoredSwitches : public FaultsFoundInPlay,
                       public ::testing::WithParamInterface<StoredSwitchCase> {};

TEST_P(StoredSwitches, HoldFromTheFirstFrameWhateverTheOrderOfTheObjects) {
    bool on = GetParam().stored;
    for (auto* key :
         {"GlobalSettings.SoundOn", "GlobalSettings.MusicOn", "GlobalSettings.VoiceoverOn"})
        AccessKeys::SaveAccessKey(key, on);
    // Written out before the scene loads, as the end of an earlier run would have left it.
    ASSERT_TRUE(AccessKeys::Flush());
    const char* prefs =
        R"({"name": "UserPreferences", "components": [{"type": "UserPreferences"}]})";
    const char* rest = R"(
        {"name": "Music", "components": [{"type": "AudioSource", "loop": true},
                                         {"type": "AudioManager2"}]},
        {"name": "Bubble", "components": [{"type": "HideTalkBubbleIfVoiceoverOff"}]})";
    // The same objects in two orders: a switch might hold when UserPreferences starts first and
    // fail when the music or the bubble starts before it.
    std::string objects = GetParam().preferencesFirst ? std::string(prefs) + "," + rest
                                                      : std::string(rest) + "," + prefs;
    loadScene(R"({"objects": [)" + objects + "]}", "Menu");
    step();
    // The three switches act in different places: music mutes its own source, sounds pause the
    // listener, and voice-over decides whether the bubble is active. With false stored, the source
    // is muted, the listener paused and the bubble hidden.
    EXPECT_EQ(component<AudioSource>("Music")->mute(), !on) << "music";
    EXPECT_EQ(AudioListener::pause(), !on) << "sounds";
    EXPECT_EQ(object("Bubble")->activeSelf(), on) << "voice-over";
}

INSTANTIATE_TEST_SUITE_P(Orders, StoredSwitches,
                         ::testing::Values(StoredSwitchCase{"OffWithPreferencesFirst", true, false},
                                           StoredSwitchCase{"OffWithPreferencesLast", false, false},
                                           StoredSwitchCase{"OnWithPreferencesFirst", true, true},
                                           StoredSwitchCase{"OnWithPreferencesLast", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the maker's other games

TEST_F(FaultsFoundInPlay, TheOtherGameButtonOpensItsPageBehindTheGate) {
    AccessKeys::SaveAccessKey("GlobalSettings.RunCntValue", 1); // the button shows from run two
    ASSERT_TRUE(AccessKeys::Flush());
    start("Menu");
    ASSERT_TRUE(shows("Canvas/Main/MoreGamesButton"));
    tapAt("Canvas/Main/MoreGamesButton");
    EXPECT_TRUE(opened.empty()) << "only after the gate";
    solveGate();
    ASSERT_EQ(opened.size(), 1u);
    // The test accepts whichever configured page the button picks, so it does not depend on the
    // choice.
    const auto& pages = DeploymentConfig::Current().OtherGamePageUrls;
    EXPECT_NE(std::find(pages.begin(), pages.end(), opened[0]), pages.end()) << opened[0];
}

TEST_F(FaultsFoundInPlay, APageThatIsNotConfiguredIsNotOpened) {
    start("Menu");
    // Calls the method directly, without a gate, so the refusal has to come from OpenOtherGamePage
    // itself.
    GameManager::InScene()->OpenOtherGamePage("https://elsewhere.example/game");
    EXPECT_TRUE(opened.empty());
}

TEST_F(FaultsFoundInPlay, TheOtherGameButtonWaitsForTheSecondRun) {
    // No run count is stored beforehand, unlike in the test that taps this button, so this counts
    // as the first run.
    start("Menu");
    EXPECT_FALSE(shows("Canvas/Main/MoreGamesButton"));
}

// ---- the voice-over switch only for languages with voice lines

struct VoiceoverCase {
    LanguageEnum language;
    bool switchShown;
};

class VoiceoverSwitch : public FaultsFoundInPlay,
                        public ::testing::WithParamInterface<VoiceoverCase> {};

TEST_P(VoiceoverSwitch, ShowsOnlyForLanguagesWithVoiceLines) {
    start("Menu");
    openOptions();
    // The language changes while the options are already open, so the row must follow it within a
    // frame and not just when the screen opens.
    GlobalSettings::CurrentLanguage = GetParam().language;
    step();
    const std::string row = "Canvas/Options/Box/GameScrollPanel/Rows/VoiceoverRow";
    EXPECT_EQ(shows(row + "/Toggle"), GetParam().switchShown);
    EXPECT_EQ(shows(row + "/Label"), GetParam().switchShown);
    // The music switch serves as a control: it shows that the panel itself is visible, so a
    // missing voice-over switch was hidden on its own.
    EXPECT_TRUE(shows("Canvas/Options/Box/GameScrollPanel/Rows/MusicRow/Toggle"));
}

INSTANTIATE_TEST_SUITE_P(Languages, VoiceoverSwitch,
                         ::testing::Values(VoiceoverCase{LanguageEnum::Turkish, false},
                                           VoiceoverCase{LanguageEnum::Swedish, false},
                                           VoiceoverCase{LanguageEnum::Norwegian, false},
                                           VoiceoverCase{LanguageEnum::Dutch, false},
                                           VoiceoverCase{LanguageEnum::Czech, false},
                                           VoiceoverCase{LanguageEnum::English, true},
                                           VoiceoverCase{LanguageEnum::Hindi, true}),
                         [](const auto& info) { return std::to_string(int(info.param.language)); });

// ---- the gate's question and the language list

TEST_F(FaultsFoundInPlay, TheGatesQuestionStaysClearOfItsCloseButtonInEveryLanguage) {
    // The check below reads pixels from the prompt's texture, so drawing has to be set up before
    // the scene starts.
    attachOffscreen();
    start("Menu");
    // Covers the values from 0 up to Czech; a language placed after Czech in the enum would go
    // untested.
    for (int i = 0; i < int(LanguageEnum::Czech) + 1; ++i) {
        std::string name = LanguageNames::Name(LanguageEnum(i));
        GlobalSettings::CurrentLanguage = LanguageEnum(i);
        std::string lower;
        // The localisation is asked for the name in lower case, "english" for "English". The cast
        // matters because std::tolower is undefined for negative char values.
        for (char c : name)
            lower += char(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_TRUE(Localization::setCurrentLanguage(lower)) << name;
        Events::EventAggregator::Instance().PublishEvent(
            Events::GlobalSettingsChanged(false, "CurrentLanguage"));
        GameManager::InScene()->OpenCalc();
        step(2);
        auto* prompt = component<UiText>("Canvas/Calculator/Box/Prompt");
        ASSERT_TRUE(prompt && prompt->texture());
        Rect drawn = inkOnScreen(*prompt, screenRectOf("Canvas/Calculator/Box/Prompt"));
        // Compares the inked pixels, not the text's box, since an empty part of the box may lie
        // under the button without harm.
        EXPECT_FALSE(drawn.overlaps(screenRectOf("Canvas/Calculator/Box/Close")))
            << LanguageNames::Name(LanguageEnum(i)) << ": " << prompt->text;
        // Closed before the next round, so that OpenCalc opens the gate afresh in the next
        // language.
        GameManager::InScene()->CloseMenuScreens();
        step();
    }
}

struct Fling {
    const char* name;
    int frames;       // of the finger's move
    float distance;   // pixels to the left
    double waitAfter; // seconds before the tap
    // True sends the gesture as a pointer, false as a touch.
    bool pointer;
    int width = 1280, height = 720;
};
class FlingTheLanguageList : public FaultsFoundInPlay,
                             public ::testing::WithParamInterface<Fling> {};

TEST_P(FlingTheLanguageList, TheLastFlagsStillAnswerATap) {
    Application::setScreenSize(GetParam().width, GetParam().height);
    start("Menu");
    openOptions();
    tapAt("Canvas/Options/Box/GameScrollPanel/Rows/LanguageRow/LanguageButton");
    const std::string list = "Canvas/Options/Box/PanelLanguage/Languages";
    ASSERT_TRUE(shows(list));
    Rect view = screenRectOf(list);
    // Starts 40 pixels inside the right edge, which leaves the longest way to the left.
    Vec2 from{view.max.x - 40, view.center().y};
    std::vector<Vec2> path;
    // Adds the points between start and end, one fewer than the frames. "Fast" has 2 frames for
    // 1500 pixels, so one point at 750; "Slow" has 20 for 900, so steps of 45.
    for (int i = 1; i < GetParam().frames; ++i)
        path.push_back(from - Vec2{GetParam().distance * float(i) / GetParam().frames, 0});
    Vec2 to = from - Vec2{GetParam().distance, 0};
    if (GetParam().pointer)
        pointerGesture(from, path, to);
    else
        touchGesture(from, path, to);
    stepSeconds(GetParam().waitAfter);
    // Asked even of the case that waits just 0.3 s, so the list must have reached its end by then
    // and must not overshoot it.
    ASSERT_FLOAT_EQ(component<UiScrollView>(list)->normalizedPosition().x, 1) << "at the end";
    for (auto* flag : {"CzechButton", "DutchButton"}) {
        Rect r = screenRectOf(list + "/Content/" + flag);
        // How many flags fit depends on the screen, so the first of the two whose centre is in
        // view gets the tap, and that one is enough.
        if (!view.contains(r.center())) continue;
        tapAt(list + "/Content/" + flag);
        // Dropping the 6 letters of "Button" leaves the language's name: "CzechButton" becomes
        // "Czech", which Parse turns into the enum value.
        EXPECT_EQ(GlobalSettings::CurrentLanguage,
                  LanguageNames::Parse(std::string(flag).substr(0, std::string(flag).size() - 6)))
            << flag;
        return;
    }
    FAIL() << "no flag of the list's end in view";
}

INSTANTIATE_TEST_SUITE_P(Flings, FlingTheLanguageList,
                         ::testing::Values(Fling{"Slow", 20, 900, 3, false},
                                           Fling{"Fast", 2, 1500, 3, false},
                                           Fling{"FastWithThePointer", 2, 1500, 3, true},
                                           Fling{"TapWhileGliding", 2, 1500, 0.3, false},
                                           Fling{"Tablet", 2, 1500, 3, false, 1024, 768},
                                           Fling{"Ultrawide", 2, 3000, 3, false, 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the grown-ups' buttons click

TEST_F(FaultsFoundInPlay, TheButtonsOfTheGrownUpsScreensClick) {
    start("Menu");
    tapAt("Canvas/Main/OptionsButton");
    // Counted after the options button was tapped, so its own click stays out of the difference.
    int before = clicksHeard();
    solveGate();                                                      // a gate button
    tapAt("Canvas/Options/Box/GameScrollPanel/Rows/MusicRow/Toggle"); // a switch
    tapAt("Canvas/Options/Box/Close");                                // a button
    // One click each for the gate, the switch and the close button.
    EXPECT_EQ(clicksHeard() - before, 3);
}

} // namespace
} // namespace wm::test
