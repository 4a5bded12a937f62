/*
 * Turns button presses and the back key into scene loads and menu screen switches. A load goes
 * from LoadScene into a coroutine that holds the new scene back until it is ready; the scene
 * names, kept in statics, change as the load starts and are put back if it fails. Update handles
 * the back key, runs the press-twice window and refreshes the panel flags. Actions that wait for
 * the gate or an ad are callbacks holding the manager weakly, because it may be gone by the time
 * they run.
 */
#include "shell/navigation/game_manager.h"

#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/panel_visibility.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_text.h"
#include "shell/navigation/external_page.h"
#include "shell/navigation/interstitial_presenter.h"
#include "shell/navigation/menu_screens.h"
#include "shell/navigation/spinner_controler.h"
#include "shell/parental_gate/calculator_manager.h"

namespace wm {

namespace {
constexpr const char* kQuitPanelPath = "Canvas/Quit";
constexpr const char* kUnlockPanelPath = "BackMenu/LockButton/PanelUnlock";

bool isGameScene(const std::string& name) {
    // Searching backwards from position 0 tests only the start of the name: "GameScene3" matches,
    // "MyGameScene" does not.
    return name.rfind(GameManager::kGameScenePrefix, 0) == 0;
}
} // namespace

// ---- lifecycle

void GameManager::OnEnable() {
    Application::setKeepScreenOn(true);
}

void GameManager::Start() {
    syncCurrentSceneName();
    MenuScreens::hideOpen(_menuScreens);
    // Has to happen before the first Update: the lookup finds active objects only, and the first
    // tick hides both indicators.
    _doubleClick.findIndicators();
}

// The first scene of a run may be any scene (the command line chooses it), not only "Menu".
void GameManager::syncCurrentSceneName() const {
    auto& scenes = Runtime::current().scenes();
    const auto& active = scenes.activeSceneName();
    // While a load is pending, _currentSceneName already names the target but the active scene can
    // still be the old one; copying it then would turn the name back.
    if (active.empty() || active == _currentSceneName || scenes.hasPendingLoad()) return;
    _currentSceneName = active;
}

void GameManager::Update() {
    if (Runtime::current().input().keyDown(Key::Escape)) {
        if (GlobalSettings::IsLockActive) return; // the lock keeps the child in, and this frame
        onBackKey();
    }
    showDebugInfo();
    if (_doubleClick.hasIndicators() && !GlobalSettings::IsLockActive)
        _doubleClick.tick(Runtime::current().clock().deltaTime());
    else if (GlobalSettings::IsLockActive)
        _doubleClick.hideIndicators(); // a scene started locked would show both from its data
    updatePanelVisibility();
}

// The order of the cases matters: an open menu screen takes the key first. On "Menu" with the quit
// panel open, one press closes the panel and the next opens it again.
void GameManager::onBackKey() {
    if (MenuScreens::hideOpen(_menuScreens)) {
        MenuScreens::show(MenuScreens::kMain);
    } else if (_currentSceneName == kMenu) {
        OpenQuitPanel();
    } else if (isGameScene(_currentSceneName)) {
        LoadScene(kSceneSelector); // no press-twice rule and no ad for the back key
    } else {
        OpenMenu();
    }
}

void GameManager::showDebugInfo() const {
    auto text = DebugInfoText.lock();
    if (text && text->isActiveAndEnabled())
        text->text = std::to_string(GlobalSettings::RunCntValue);
}

void GameManager::updatePanelVisibility() const {
    // Both flags also depend on the scene name, which changes when a load starts, so they drop at
    // the next refresh even if the old scene's panel is still active.
    PanelVisibility::IsQuitScreenVisible =
        _currentSceneName == kMenu && MenuScreens::activeAt(kQuitPanelPath);
    PanelVisibility::IsUnlockedPanelVisible =
        isGameScene(_currentSceneName) && MenuScreens::activeAt(kUnlockPanelPath);
}

GameManager* GameManager::InScene() {
    GameManager* found = nullptr;
    if (auto* world = World::tryCurrent())
        world->forEachObject([&](GameObject& o) {
            // Keeps the first live manager the walk meets; later objects are passed over.
            if (found) return;
            auto* m = o.getComponent<GameManager>();
            if (m && !m->isDestroyed()) found = m;
        });
    return found;
}

bool GameManager::IsQuitScreenVisible() {
    return PanelVisibility::IsQuitScreenVisible;
}
bool GameManager::IsUnlockedPanelVisible() {
    return PanelVisibility::IsUnlockedPanelVisible;
}

void GameManager::ResetNavigationState() {
    _currentSceneName = kMenu;
    _prevSceneName.clear();
    PanelVisibility::IsQuitScreenVisible = false;
    PanelVisibility::IsUnlockedPanelVisible = false;
}

// ---- scene loading

bool GameManager::IsLoading() const {
    return _loadSceneAsync && !_loadSceneAsync->isDone();
}

void GameManager::LoadScene(const std::string& sceneName) {
    // A request made during a load is dropped, not queued, so tapping a second scene button while
    // the spinner turns has no effect.
    if (isDestroyed() || IsLoading()) return;
    loadSceneRoutine(sceneName).Forget();
}

// Takes the name by value: the coroutine goes on after LoadScene has returned, when the caller's
// string may no longer exist.
Task<> GameManager::loadSceneRoutine(std::string sceneName) {
    auto& scenes = Runtime::current().scenes();
    ShowSpinner();
    auto load = scenes.loadSceneAsync(sceneName);
    // With activation withheld the old scene stays in place while the loop below waits for
    // progress to reach 0.9.
    load->allowSceneActivation = false;
    // Stored before the events go out, so a subscriber that asks for another scene in response is
    // turned away by IsLoading.
    _loadSceneAsync = load;
    // Copies for loadFailed, since the names change before the outcome is known. Going from "Menu"
    // to "GameScene2", current becomes "GameScene2" and previous "Menu" at once; a failure
    // restores "Menu" and whatever came before it.
    std::string current = _currentSceneName, previous = _prevSceneName;
    _prevSceneName = _currentSceneName;
    _currentSceneName = sceneName;
    publish(Events::GameSceneBeingChanged(sceneName, scenes.activeSceneName()));
    publish(Events::ScreenBeingChanged(sceneName));
    auto token = destroyCancellationToken();
    while (load->progress() < kActivationProgress) {
        if (load->failed()) {
            loadFailed(sceneName, current, previous);
            co_return;
        }
        if (isDestroyed()) { // gone before the load: let it finish rather than block the queue
            load->allowSceneActivation = true;
            co_return;
        }
        co_await Scheduler::current().nextFrame(token);
    }
    load->allowSceneActivation = true;
    HideSpinner();
    co_await Scheduler::current().nextFrame(token);
}

// A scene that does not build leaves the player where they are.
void GameManager::loadFailed(const std::string& sceneName, std::string current,
                             std::string previous) {
    Log::warning("scene '{}' could not be loaded; staying in '{}'", sceneName, current);
    _currentSceneName = std::move(current);
    _prevSceneName = std::move(previous);
    HideSpinner();
}

void GameManager::OpenMenu() {
    // Does not look at the child lock, unlike OpenSceneSelector; for the back key, Update has
    // already done so.
    LoadScene(kMenu);
}

void GameManager::OpenSceneSelector() {
    if (GlobalSettings::IsLockActive) {
        publish(Events::ShowLockInformation{});
        return;
    }
    LoadScene(kSceneSelector);
}

void GameManager::OpenSceneSelectorWithDoubleClick() {
    Log::info("leave button: {} press(es) before this one", _doubleClick.presses());
    // The first press returns 1 and only announces that another is needed. From 2 on, the request
    // goes to OpenSceneSelector, which still applies the child lock.
    if (_doubleClick.press() > 1)
        OpenSceneSelector();
    else
        publish(Events::NeedDoubleClick{});
}

void GameManager::OpenSceneSelectorWithAds() {
    // Checked ahead of the ad, so that a locked game shows the lock message and no interstitial.
    // OpenSceneSelector checks again, as the lock may have changed while the ad was up.
    if (GlobalSettings::IsLockActive) {
        publish(Events::ShowLockInformation{});
        return;
    }
    std::weak_ptr<Component> weak = weak_from_this();
    bool shown = InterstitialPresenter::TryShow([weak] {
        auto self = weak.lock();
        if (self && !self->isDestroyed()) static_cast<GameManager&>(*self).OpenSceneSelector();
    });
    // The selector is opened by one path or the other: by the callback after an ad, or here when
    // none shows, in which case TryShow never runs the callback.
    if (!shown) OpenSceneSelector();
}

void GameManager::ShowSpinner() {
    // The spinner is optional: with none set, or one already destroyed, the load goes on without
    // it.
    if (auto spinner = Spinner.lock()) spinner->Show();
}

void GameManager::HideSpinner() {
    if (auto spinner = Spinner.lock()) spinner->Hide();
}

// ---- menu screens

void GameManager::openScreen(const std::string& name, bool hideMain,
                             const std::string& screenName) {
    // The screen is shown before the main content is hidden, so a scene that lacks it keeps its
    // main content and announces nothing.
    if (!MenuScreens::show(name)) {
        Log::info("no '{}' screen in this scene", name);
        return;
    }
    if (hideMain) MenuScreens::hide(MenuScreens::kMain);
    if (!screenName.empty()) publish(Events::ScreenBeingChanged(screenName));
}

void GameManager::OpenOptions() {
    openScreen("Options", true, "Options");
}
void GameManager::OpenRateUs() {
    openScreen("RateUs", true, "RateUs");
}
void GameManager::OpenRateUsOnQuit() {
    OpenRateUs();
}
void GameManager::OpenQuitPanel() {
    openScreen("Quit", false, "QuitPanel");
}
void GameManager::OpenCalc() {
    // The empty screen name means that opening the gate is not announced as a screen change.
    openScreen("Calculator", false, {});
}

void GameManager::CloseMenuScreens() {
    MenuScreens::hideOpen(_menuScreens);
    MenuScreens::show(MenuScreens::kMain);
}

// ---- behind the gate

void GameManager::openWithGate(std::function<void(GameManager&)> action) {
    std::weak_ptr<Component> weak = weak_from_this();
    // Assigning replaces the action of an earlier gate that was left unsolved, so only the latest
    // request can run. It is set before the gate opens.
    CalculatorManager::OnSucces = [weak, action = std::move(action)] {
        auto self = weak.lock();
        if (self && !self->isDestroyed()) action(static_cast<GameManager&>(*self));
    };
    OpenCalc();
}

void GameManager::OpenOptionsWithCalc() {
    // A pointer to a member function fits here because std::function calls it on the manager it is
    // given.
    openWithGate(&GameManager::OpenOptions);
}
void GameManager::OpenRateUsWithCalc() {
    openWithGate(&GameManager::OpenRateUs);
}
void GameManager::OpenDeveloperPageWithCalc() {
    openWithGate(&GameManager::OpenDeveloperPage);
}
void GameManager::OpenOtherGamePageWithCalc(const std::string& url) {
    // The lambda keeps its own copy of url, because the gate is solved long after this call has
    // returned.
    openWithGate([url](GameManager& m) { m.OpenOtherGamePage(url); });
}

// ---- pages

void GameManager::OpenDeveloperPage() {
    publish(Events::ScreenBeingChanged("Google:DevelperPage"));
    ExternalPage::OpenConfigured(DeploymentConfig::Current().MakerStorePageUrl,
                                 "maker's store page");
}

void GameManager::OpenPrivacyPolicyPage() {
    ExternalPage::OpenConfigured(DeploymentConfig::Current().PrivacyPolicyUrl, "privacy policy");
}

void GameManager::OpenOtherGamePage(const std::string& url) {
    ExternalPage::OpenIfConfigured(url);
}

// These strings are what scene data and GameManagerCall use to reach the members. Renaming one
// here breaks the buttons that name it, and a new operation needs an entry before a button can
// call it.
WM_REGISTER_COMPONENT(GameManager, [](auto& t) {
    t.field("DebugInfoText", &GameManager::DebugInfoText);
    t.field("Spinner", &GameManager::Spinner);
    t.field("_menuScreens", &GameManager::_menuScreens);
    t.method("LoadScene", &GameManager::LoadScene);
    t.method("OpenMenu", &GameManager::OpenMenu);
    t.method("OpenSceneSelector", &GameManager::OpenSceneSelector);
    t.method("OpenSceneSelectorWithDoubleClick", &GameManager::OpenSceneSelectorWithDoubleClick);
    t.method("OpenSceneSelectorWithAds", &GameManager::OpenSceneSelectorWithAds);
    t.method("OpenOptions", &GameManager::OpenOptions);
    t.method("OpenRateUs", &GameManager::OpenRateUs);
    t.method("OpenRateUsOnQuit", &GameManager::OpenRateUsOnQuit);
    t.method("OpenQuitPanel", &GameManager::OpenQuitPanel);
    t.method("OpenCalc", &GameManager::OpenCalc);
    t.method("CloseMenuScreens", &GameManager::CloseMenuScreens);
    t.method("OpenOptionsWithCalc", &GameManager::OpenOptionsWithCalc);
    t.method("OpenRateUsWithCalc", &GameManager::OpenRateUsWithCalc);
    t.method("OpenDeveloperPageWithCalc", &GameManager::OpenDeveloperPageWithCalc);
    t.method("OpenOtherGamePageWithCalc", &GameManager::OpenOtherGamePageWithCalc);
    t.method("OpenDeveloperPage", &GameManager::OpenDeveloperPage);
    t.method("OpenPrivacyPolicyPage", &GameManager::OpenPrivacyPolicyPage);
    t.method("OpenOtherGamePage", &GameManager::OpenOtherGamePage);
    t.method("ShowSpinner", &GameManager::ShowSpinner);
    t.method("HideSpinner", &GameManager::HideSpinner);
})

WM_PROCESS_STATE_RESET(GameManager, [] { GameManager::ResetNavigationState(); })

} // namespace wm
