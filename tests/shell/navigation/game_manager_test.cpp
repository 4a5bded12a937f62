// Navigation: the back key per scene, the press-twice leave button, loading behind the spinner
// with its messages, the gated screens, the visibility flags and the pages outside the game.

#include "core/settings/panel_visibility.h"
#include "shell/navigation/menu_screens.h"
#include "shell/navigation/spinner_controler.h"
#include "shell/shell_fixture.h"

namespace wm::test {
namespace {

// Every scene of these tests: the manager, its spinner, the menu screens over "Main", the leave
// button's indicators and the lock button's unlock panel.
constexpr const char* kScene = R"({"objects": [
    {"name": "GameManager", "components": [
        {"type": "GameManager", "Spinner": "SpinnerCanvas/Spinner"}]},
    {"name": "SpinnerCanvas", "children": [
        {"name": "Spinner", "position": [3, 2], "components": [{"type": "SpinnerControler"}]}]},
    {"name": "Canvas", "children": [
        {"name": "Main"},
        {"name": "Options", "active": false},
        {"name": "RateUs", "active": false},
        {"name": "Calculator", "active": false},
        {"name": "Quit", "active": false}]},
    {"name": "BackMenu", "children": [
        {"name": "buttonCircle50"},
        {"name": "buttonCircle100"},
        {"name": "LockButton", "children": [{"name": "PanelUnlock", "active": false}]}]}
]})";

// The same scene without the leave button's indicators.
constexpr const char* kSceneWithoutIndicators = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Canvas", "children": [{"name": "Main"}]}
]})";

// Shared ground for the navigation tests. The same scene is written under three names, so a load
// from one to another finds a file, and a path such as "Canvas/Main" stays valid whichever of them
// is active.
class Navigation : public ShellFixture {
protected:
    Navigation() {
        for (auto* name : {"Menu", "SceneSelector", "GameScene1Farm"})
            writeScene(name, kScene);
    }
    // Steps until no load is pending (a load takes two frames), at most a second.
    void stepUntilLoaded() {
        // Watches both the runtime's pending load and the manager's own flag, as either may
        // outlast the other. The limit of 60 steps keeps a load that does not finish from hanging
        // the test; the check of the active scene then fails instead.
        for (int i = 0; i < 60 && (runtime().scenes().hasPendingLoad() || loading()); ++i)
            step();
    }
    bool loading() {
        // Looked up anew on each call, because the manager goes with its scene. With no manager
        // there is no load to wait for.
        auto* m = manager();
        return m && m->IsLoading();
    }
    void pressLeave() {
        manager()->OpenSceneSelectorWithDoubleClick();
        // The press is followed by a frame, so the manager's per-frame work has run before a test
        // looks at the indicators.
        step();
    }
};

// ---- the back key

struct BackKeyCase {
    const char* scene;
    const char* openScreen; // null: none open
    bool lock;
    const char* expectScene;         // active after the key and a second of frames
    const char* expectActive;        // a path expected active afterwards, or null
    const char* expectHidden;        // a path expected inactive afterwards, or null
    const char* expectScreenMessage; // ScreenBeingChanged published, or null
};

class BackKey : public Navigation, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKey, DoesWhatTheSceneAndItsOpenScreensCallFor) {
    const auto& c = GetParam();
    startIn(c.scene, kScene);
    if (c.openScreen) object(c.openScreen)->setActive(true);
    // Main is hidden for each open screen, even for Quit, which normally leaves it showing. A case
    // that expects Main afterwards thus proves that closing the screen brought it back.
    if (c.openScreen) object("Canvas/Main")->setActive(false);
    GlobalSettings::IsLockActive = c.lock;
    // Called for its effect: the recording begins here, so messages from the start of the scene
    // are not counted.
    messages();
    pressBack();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), c.expectScene);
    if (c.expectActive) EXPECT_TRUE(isActive(c.expectActive)) << c.expectActive;
    if (c.expectHidden) EXPECT_FALSE(isActive(c.expectHidden)) << c.expectHidden;
    const auto& screens = messages().of<Events::ScreenBeingChanged>();
    if (c.expectScreenMessage) {
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0].NewScreenName, c.expectScreenMessage);
    } else {
        EXPECT_TRUE(screens.empty());
    }
}

// An open screen takes the key first and is closed without a message. With none open, the menu
// shows its quit panel, the farm goes to the scene selector and the selector goes to the menu.
// With the lock on, the key changes nothing. Scene names repeat in the table, so the row's index
// is added to keep the test names unique: "Menu0", "Menu1", "Menu2", "GameScene1Farm3".
INSTANTIATE_TEST_SUITE_P(
    PerScene, BackKey,
    ::testing::Values(
        BackKeyCase{"Menu", nullptr, false, "Menu", "Canvas/Quit", nullptr, "QuitPanel"},
        BackKeyCase{"Menu", "Canvas/Quit", false, "Menu", "Canvas/Main", "Canvas/Quit", nullptr},
        BackKeyCase{"Menu", "Canvas/Options", false, "Menu", "Canvas/Main", "Canvas/Options",
                    nullptr},
        BackKeyCase{"GameScene1Farm", nullptr, false, "SceneSelector", nullptr, nullptr,
                    "SceneSelector"},
        BackKeyCase{"GameScene1Farm", "Canvas/Calculator", false, "GameScene1Farm", "Canvas/Main",
                    "Canvas/Calculator", nullptr},
        BackKeyCase{"SceneSelector", nullptr, false, "Menu", nullptr, nullptr, "Menu"},
        BackKeyCase{"Menu", nullptr, true, "Menu", nullptr, "Canvas/Quit", nullptr},
        BackKeyCase{"GameScene1Farm", nullptr, true, "GameScene1Farm", nullptr, nullptr, nullptr},
        BackKeyCase{"SceneSelector", "Canvas/Options", true, "SceneSelector", "Canvas/Options",
                    nullptr, nullptr}),
    [](const auto& info) { return info.param.scene + std::to_string(info.index); });

TEST_F(Navigation, BackKeyTwiceOnTheMenuOpensThenClosesTheQuitPanel) {
    startIn("Menu", kScene);
    pressBack();
    EXPECT_TRUE(isActive("Canvas/Quit"));
    EXPECT_TRUE(isActive("Canvas/Main")) << "the quit panel shows over the main content";
    // The second press must find the panel open and close it, even though Main is showing as well.
    pressBack();
    EXPECT_FALSE(isActive("Canvas/Quit"));
    EXPECT_TRUE(isActive("Canvas/Main"));
}

TEST_F(Navigation, WhileTheLockIsOnTheBackKeyAlsoSkipsTheRestOfThatFrame) {
    startIn("Menu", kScene);
    object("Canvas/Quit")->setActive(true);
    GlobalSettings::IsLockActive = true;
    // Forced out of step with the panel, which is open. Whether a frame corrects the flag tells
    // whether the manager's update ran to its end in that frame.
    PanelVisibility::IsQuitScreenVisible = false;
    // Presses and releases the key by hand instead of using pressBack, because the test has to
    // look at the flag in between.
    input().keyPress(Key::Escape);
    step();
    EXPECT_FALSE(GameManager::IsQuitScreenVisible()) << "the flags were updated in that frame";
    input().keyRelease(Key::Escape);
    step();
    // Without the key the update runs through, sees the open panel and sets the flag, although the
    // lock is still on.
    EXPECT_TRUE(GameManager::IsQuitScreenVisible());
}

// ---- the leave button

struct LeaveCase {
    const char* name;
    std::vector<double> pressesAt; // seconds after the first frame
    bool lock;
    // Chooses between the full scene and the one that lacks the two circles.
    bool withIndicators;
    bool expectLoad;
    // How often the player is told to press again, which happens on a press that counts as the
    // first.
    std::size_t expectNeedDoubleClick;
    std::size_t expectLockInformation;
    const char* expectIndicator; // shown after the last press, or null
};

class LeaveButton : public Navigation, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveButton, NeedsTwoPressesWithinASecond) {
    const auto& c = GetParam();
    startIn("GameScene1Farm", c.withIndicators ? kScene : kSceneWithoutIndicators);
    GlobalSettings::IsLockActive = c.lock;
    messages();
    double start = now();
    for (double at : c.pressesAt) {
        // Waits up to a moment measured from the start, not from the previous press, so the frame
        // that pressLeave uses does not add up. For presses at 0.1 and 0.6 the second wait is 0.5
        // s less that one frame.
        stepSeconds(start + at - now());
        pressLeave();
    }
    // Looked at before the load is carried through, since the new scene brings its own circles.
    if (c.expectIndicator) {
        EXPECT_TRUE(isActive(std::string("BackMenu/") + c.expectIndicator));
        for (auto* other : {"buttonCircle50", "buttonCircle100"})
            if (std::string(other) != c.expectIndicator)
                EXPECT_FALSE(isActive(std::string("BackMenu/") + other)) << other;
    }
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), c.expectLoad ? "SceneSelector" : "GameScene1Farm");
    EXPECT_EQ(messages().count("NeedDoubleClick"), c.expectNeedDoubleClick);
    EXPECT_EQ(messages().count("ShowLockInformation"), c.expectLockInformation);
}

// Presses at 0.1 and 0.6 are 0.5 s apart and load the selector. At 0.1 and 1.3 they are 1.2 s
// apart, so the second counts as a first press again: two NeedDoubleClick messages and the 50
// circle. With the lock on, the second press publishes ShowLockInformation instead of loading, and
// so does a third one 1.5 s later. Without the circles there is no time limit, and presses 2.9 s
// apart still load.
INSTANTIATE_TEST_SUITE_P(
    Presses, LeaveButton,
    ::testing::Values(
        LeaveCase{"OnePress", {0.1}, false, true, false, 1, 0, "buttonCircle50"},
        LeaveCase{"TwoWithinTheWindow", {0.1, 0.6}, false, true, true, 1, 0, "buttonCircle100"},
        LeaveCase{"SecondAfterTheWindow", {0.1, 1.3}, false, true, false, 2, 0, "buttonCircle50"},
        LeaveCase{"LockedSecondPress", {0.1, 0.5}, true, true, false, 1, 1, nullptr},
        LeaveCase{"LockedThirdPress", {0.1, 0.5, 2.0}, true, true, false, 1, 2, nullptr},
        LeaveCase{"NoIndicatorsNoWindow", {0.1, 3.0}, false, false, true, 1, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, TheIndicatorsHideAgainWhenTheWindowRunsOut) {
    startIn("GameScene1Farm", kScene);
    EXPECT_FALSE(isActive("BackMenu/buttonCircle50")) << "hidden from the first frame on";
    pressLeave();
    EXPECT_TRUE(isActive("BackMenu/buttonCircle50"));
    // Still inside the window of one second; the 0.2 s that follow bring the total past it.
    stepSeconds(0.9);
    EXPECT_TRUE(isActive("BackMenu/buttonCircle50"));
    stepSeconds(0.2);
    EXPECT_FALSE(isActive("BackMenu/buttonCircle50"));
    // The count of presses goes back to 0 along with the circle, so the next press is a first one
    // again.
    EXPECT_EQ(manager()->DoubleClick().presses(), 0);
}

// ---- loading

TEST_F(Navigation, ALoadWaitsBehindTheSpinnerUntilTheSceneIsReady) {
    startIn("Menu", kScene);
    auto spinner = object("SpinnerCanvas/Spinner")->self(); // outlives its scene here
    EXPECT_FALSE(spinner->activeSelf()) << "the spinner hides when it starts";
    EXPECT_EQ(spinner->transform().position(), (Vec3{0, 0, 0})) << "and moves to the origin";
    manager()->LoadScene("SceneSelector");
    // The spinner must show within the LoadScene call itself, before a frame has passed.
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_TRUE(manager()->IsLoading());
    step(); // the new scene is built and waits at 0.9; the spinner goes
    // The old scene is still the active one in this frame, although the spinner has already gone.
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_FALSE(spinner->activeSelf());
    step(); // activated
    EXPECT_EQ(activeScene(), "SceneSelector");
    EXPECT_TRUE(spinner->isDestroyed()) << "the old scene went with its spinner";
}

TEST_F(Navigation, TwoLoadsInOneFrameLoadOnlyTheFirst) {
    startIn("Menu", kScene);
    messages();
    manager()->LoadScene("SceneSelector");
    // A load is already under way, so this call and OpenMenu are dropped, not queued.
    manager()->LoadScene("GameScene1Farm");
    manager()->OpenMenu();
    stepUntilLoaded();
    // Half a second more, so that a load kept for later would have time to show itself.
    stepSeconds(0.5);
    EXPECT_EQ(activeScene(), "SceneSelector");
    EXPECT_EQ(GameManager::CurrentSceneName(), "SceneSelector");
    EXPECT_EQ(messages().count("GameSceneBeingChanged"), 1u);
}

TEST_F(Navigation, MenuToSceneSelectorPublishesBothMessagesAndTracksTheNames) {
    startIn("Menu", kScene);
    messages();
    manager()->OpenSceneSelector();
    // The names change when the load is asked for, not when it is done; no frame has passed yet.
    EXPECT_EQ(GameManager::PrevSceneName(), "Menu");
    EXPECT_EQ(GameManager::CurrentSceneName(), "SceneSelector");
    // The order counts: the scene's message comes before the screen's.
    ASSERT_EQ(messages().names(),
              (std::vector<std::string>{"GameSceneBeingChanged", "ScreenBeingChanged"}));
    const auto& change = messages().of<Events::GameSceneBeingChanged>()[0];
    EXPECT_EQ(change.NewSceneName, "SceneSelector");
    EXPECT_EQ(change.PrevSceneName, "Menu");
    EXPECT_FALSE(change.IsGameScene);
    EXPECT_EQ(messages().of<Events::ScreenBeingChanged>()[0].NewScreenName, "SceneSelector");
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
    // manager() now finds the selector's own manager, so the previous name has been carried from
    // one scene's manager to the next.
    manager()->LoadScene("GameScene1Farm");
    EXPECT_EQ(GameManager::PrevSceneName(), "SceneSelector");
    EXPECT_TRUE(messages().of<Events::GameSceneBeingChanged>().back().IsGameScene);
}

TEST_F(Navigation, AMissingSceneLeavesThePlayerWhereTheyAre) {
    startIn("SceneSelector", kScene);
    manager()->LoadScene("GameScene9Nowhere");
    stepSeconds(0.2);
    EXPECT_EQ(activeScene(), "SceneSelector");
    // The current name must not be left at the scene that failed, as later messages take their
    // previous name from it.
    EXPECT_EQ(GameManager::CurrentSceneName(), "SceneSelector");
    EXPECT_FALSE(object("SpinnerCanvas/Spinner")->activeSelf());
    // If the flag stayed set, later loads would be dropped like the second one in
    // TwoLoadsInOneFrameLoadOnlyTheFirst.
    EXPECT_FALSE(manager()->IsLoading());
    EXPECT_EQ(log.countContaining("could not be loaded"), 1u);
    manager()->OpenMenu(); // and the next load works
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(Navigation, TheFirstSceneOfARunNeedNotBeTheMenu) {
    startIn("GameScene1Farm", kScene);
    // The name comes from the scene that is running. The back key then leads to the selector, just
    // as if the player had come through the menu.
    EXPECT_EQ(GameManager::CurrentSceneName(), "GameScene1Farm");
    pressBack();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(Navigation, TheSceneSelectorStaysShutWhileTheLockIsOn) {
    startIn("GameScene1Farm", kScene);
    GlobalSettings::IsLockActive = true;
    messages();
    manager()->OpenSceneSelector();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "GameScene1Farm");
    // Compares the whole list, so a refused request must not publish a scene or screen change
    // either.
    EXPECT_EQ(messages().names(), std::vector<std::string>{"ShowLockInformation"});
}

TEST_F(Navigation, EveryManagerKeepsTheScreenOn) {
    startIn("Menu", kScene);
    EXPECT_TRUE(Application::keepScreenOn());
    // Exactly one request is expected, so the manager must not repeat it frame by frame.
    EXPECT_EQ(screenOnRequests, std::vector<bool>{true});
}

// ---- screens and the gate

struct ScreenCase {
    // A pointer to the manager's method, so that a row of the table can name the call it tests.
    void (GameManager::*open)();
    const char* screen;
    // Options and RateUs take the place of Main, while Quit and Calculator are laid over it.
    bool hidesMain;
    const char* message; // ScreenBeingChanged, or null
};

class MenuScreen : public Navigation, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(MenuScreen, OpensItsScreen) {
    const auto& c = GetParam();
    startIn("Menu", kScene);
    messages();
    (manager()->*c.open)();
    EXPECT_TRUE(isActive(std::string("Canvas/") + c.screen));
    EXPECT_EQ(isActive("Canvas/Main"), !c.hidesMain);
    auto& screens = messages().of<Events::ScreenBeingChanged>();
    if (c.message) {
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0].NewScreenName, c.message);
    } else {
        // Opening the gate publishes no screen change; the calculator's row has no message for
        // that reason.
        EXPECT_TRUE(screens.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuScreen,
    ::testing::Values(ScreenCase{&GameManager::OpenOptions, "Options", true, "Options"},
                      ScreenCase{&GameManager::OpenRateUs, "RateUs", true, "RateUs"},
                      ScreenCase{&GameManager::OpenRateUsOnQuit, "RateUs", true, "RateUs"},
                      ScreenCase{&GameManager::OpenQuitPanel, "Quit", false, "QuitPanel"},
                      ScreenCase{&GameManager::OpenCalc, "Calculator", false, nullptr}));

TEST_F(Navigation, MenuScreensOpenAtStartAreClosed) {
    auto scene = std::string(kScene);
    // The replaced text is 26 characters long, and the space after true keeps the new one the same
    // length. If the scene's spelling changes, find returns npos and replace throws, so the test
    // cannot pass with an unchanged scene.
    scene.replace(scene.find(R"("Options", "active": false)"), 26, R"("Options", "active": true )");
    startIn("Menu", scene);
    EXPECT_FALSE(isActive("Canvas/Options"));
}

TEST_F(Navigation, OptionsBehindTheGateShowOnlyTheGateUntilItIsSolved) {
    startIn("Menu", kScene);
    manager()->OpenOptionsWithCalc();
    EXPECT_TRUE(isActive("Canvas/Calculator"));
    EXPECT_FALSE(isActive("Canvas/Options"));
    EXPECT_TRUE(isActive("Canvas/Main"));
    // Thirty frames with the gate unsolved show that the options wait for the answer and not for
    // time to pass.
    step(30);
    EXPECT_FALSE(isActive("Canvas/Options"));
    CalculatorManager::OnSucces(); // the adult solved the sum
    EXPECT_TRUE(isActive("Canvas/Options"));
    // Main gives way when the options open, not already when the gate does.
    EXPECT_FALSE(isActive("Canvas/Main"));
}

TEST_F(Navigation, ASolvedGateAfterTheSceneChangedDoesNothing) {
    startIn("Menu", kScene);
    manager()->OpenRateUsWithCalc();
    // The action waiting behind the gate belongs to the menu's manager, which goes with its scene
    // here.
    manager()->OpenSceneSelector();
    stepUntilLoaded();
    messages();
    CalculatorManager::OnSucces();
    // The selector's scene has a RateUs screen too, so a late answer that reached the new scene
    // would show up here.
    EXPECT_FALSE(isActive("Canvas/RateUs"));
    EXPECT_TRUE(messages().names().empty());
}

// ---- visibility flags for the banner rule

struct FlagCase {
    const char* scene;
    const char* shown;
    bool quitVisible;
    bool unlockVisible;
};

class VisibilityFlags : public Navigation, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(VisibilityFlags, FollowTheScreensOfTheirScene) {
    const auto& c = GetParam();
    startIn(c.scene, kScene);
    // The panel is switched on directly, without the manager's Open methods, so the flags have to
    // come from looking at the panels in a frame.
    object(c.shown)->setActive(true);
    step();
    EXPECT_EQ(GameManager::IsQuitScreenVisible(), c.quitVisible);
    // The manager's getter and the shared PanelVisibility flag must agree.
    EXPECT_EQ(PanelVisibility::IsQuitScreenVisible, c.quitVisible);
    EXPECT_EQ(GameManager::IsUnlockedPanelVisible(), c.unlockVisible);
    EXPECT_EQ(PanelVisibility::IsUnlockedPanelVisible, c.unlockVisible);
    object(c.shown)->setActive(false);
    step();
    EXPECT_FALSE(PanelVisibility::IsQuitScreenVisible);
    EXPECT_FALSE(PanelVisibility::IsUnlockedPanelVisible);
}

// A panel counts only in its own scene: Quit in the menu and PanelUnlock in the farm. The same
// panels shown in the selector or the menu, respectively, leave both flags false.
INSTANTIATE_TEST_SUITE_P(
    Flags, VisibilityFlags,
    ::testing::Values(FlagCase{"Menu", "Canvas/Quit", true, false},
                      FlagCase{"SceneSelector", "Canvas/Quit", false, false},
                      FlagCase{"GameScene1Farm", "BackMenu/LockButton/PanelUnlock", false, true},
                      FlagCase{"Menu", "BackMenu/LockButton/PanelUnlock", false, false}),
    [](const auto& info) { return info.param.scene + std::to_string(info.index); });

// ---- pages outside the game

struct PageCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to; a row can thus make
    // several calls, such as opening a gate and solving it.
    void (*open)(GameManager&);
    std::vector<std::string> expectOpened;
    const char* expectScreen; // ScreenBeingChanged, or null
};

class Pages : public Navigation, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, OpenOnlyAddressesOfTheConfiguration) {
    const auto& c = GetParam();
    startIn("Menu", kScene);
    messages();
    c.open(*manager());
    // Compares the full list, so a refused page leaves it empty and an accepted one appears
    // exactly once.
    EXPECT_EQ(openedUrls, c.expectOpened);
    auto& screens = messages().of<Events::ScreenBeingChanged>();
    EXPECT_EQ(screens.size(), c.expectScreen ? 1u : 0u);
    // EXPECT_EQ above does not stop the test, so the check for an empty list keeps screens[0] from
    // reading past its end.
    if (c.expectScreen && !screens.empty()) EXPECT_EQ(screens[0].NewScreenName, c.expectScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Links, Pages,
    ::testing::Values(
        PageCase{"PrivacyPolicy",
                 [](GameManager& m) { m.OpenPrivacyPolicyPage(); },
                 {ShellFixture::kPrivacy},
                 nullptr},
        PageCase{"DeveloperPage",
                 [](GameManager& m) { m.OpenDeveloperPage(); },
                 {ShellFixture::kMakerPage},
                 "Google:DevelperPage"},
        PageCase{"ConfiguredGamePage",
                 [](GameManager& m) { m.OpenOtherGamePage(ShellFixture::kDetailsPage); },
                 {ShellFixture::kDetailsPage},
                 nullptr},
        PageCase{"UnknownGamePage",
                 [](GameManager& m) { m.OpenOtherGamePage("https://elsewhere.example/game"); },
                 {},
                 nullptr},
        PageCase{"ProgramInsteadOfPage",
                 [](GameManager& m) { m.OpenOtherGamePage("file:///bin/sh"); },
                 {},
                 nullptr},
        PageCase{"GatedPageBeforeTheGate",
                 [](GameManager& m) { m.OpenDeveloperPageWithCalc(); },
                 {},
                 nullptr},
        PageCase{"GatedPageAfterTheGate",
                 [](GameManager& m) {
                     m.OpenOtherGamePageWithCalc(ShellFixture::kDetailsPage);
                     // Solving the gate is what opens the page; the row before leaves this step
                     // out and expects nothing opened.
                     CalculatorManager::OnSucces();
                 },
                 {ShellFixture::kDetailsPage},
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, AConfiguredAddressThatIsNotHttpsIsNotOpened) {
    DeploymentConfig config;
    config.PrivacyPolicyUrl = "http://meadow.example/privacy"; // as if the loader had let it by
    // Replaces the whole configuration, so the developer page is missing as well and both kinds of
    // refusal can be tested together.
    DeploymentConfig::SetCurrent(config);
    startIn("Menu", kScene);
    manager()->OpenPrivacyPolicyPage();
    manager()->OpenDeveloperPage(); // none configured
    EXPECT_TRUE(openedUrls.empty());
    // One warning for the address that is not https and one for the page that is not configured.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

// ---- leaving with an interstitial

class WithAds : public Navigation {
protected:
    // The callback handed over when an ad is shown. A test calls it to act out the ad's closing at
    // a moment of its choice.
    InterstitialPresenter::Closed closed;
    int shown = 0;
    // Stands in for the ad service. Returning false says that no ad came up, so the manager goes
    // on by itself; returning true makes it wait for the callback.
    void installAd(bool showsOne) {
        InterstitialPresenter::Install([this, showsOne](InterstitialPresenter::Closed c) {
            ++shown;
            if (showsOne) closed = std::move(c);
            return showsOne;
        });
    }
};

TEST_F(WithAds, WithoutAnAdTheSelectorOpensAtOnce) {
    installAd(false);
    startIn("GameScene1Farm", kScene);
    manager()->OpenSceneSelectorWithAds();
    stepUntilLoaded();
    // The presenter is asked once even though it has nothing to show.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(WithAds, AnAdShowingDelaysTheSelectorUntilItClosesOnce) {
    installAd(true);
    startIn("GameScene1Farm", kScene);
    manager()->OpenSceneSelectorWithAds();
    // A second passes without a load, so it is the closing and not a timer that opens the
    // selector.
    stepSeconds(1);
    EXPECT_EQ(activeScene(), "GameScene1Farm");
    messages();
    closed();
    closed(); // an ad service reporting twice
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
    // The second report must not start another load, or a second message would be counted.
    EXPECT_EQ(messages().count("GameSceneBeingChanged"), 1u);
}

TEST_F(WithAds, AnAdClosingAfterTheSceneIsGoneDoesNothing) {
    installAd(true);
    startIn("GameScene1Farm", kScene);
    manager()->OpenSceneSelectorWithAds();
    // Leaves the farm while the ad is still up, so the callback outlives the manager that asked
    // for it.
    manager()->OpenMenu();
    stepUntilLoaded();
    closed();
    // Would carry through a load that the late callback had started; without one it returns at
    // once.
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(WithAds, TheLockKeepsTheAdAndTheSelectorAway) {
    installAd(true);
    startIn("GameScene1Farm", kScene);
    GlobalSettings::IsLockActive = true;
    messages();
    manager()->OpenSceneSelectorWithAds();
    // The lock is checked before the presenter is asked, so no ad appears in front of a door that
    // stays shut.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(messages().names(), std::vector<std::string>{"ShowLockInformation"});
}

} // namespace
} // namespace wm::test
