#pragma once
// One per scene: loads scenes behind the spinner and announces the change, opens and closes the
// menu screens, sends the adults' actions through the parental gate, reads the back key per
// scene, runs the press-twice rule of the leave button, and keeps the screen on. Buttons in the
// scene data call its operations by name ("GameManager.OpenOptionsWithCalc").

#include "core/events/event_aggregator.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/tasks/task.h"
#include "shell/navigation/double_click_window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wm {

class AsyncOperation;
class SpinnerControler;
class UiText;

class GameManager : public Component {
public:
    static constexpr const char* kMenu = "Menu";
    static constexpr const char* kSceneSelector = "SceneSelector";
    static constexpr const char* kGameScenePrefix = "GameScene";
    static constexpr float kActivationProgress = 0.9f; // a loaded scene waiting for activation

    Ref<UiText> DebugInfoText;     // shows the start count when present and active
    Ref<SpinnerControler> Spinner; // shown while a scene loads
    std::vector<std::string> _menuScreens{"Canvas/Options", "Canvas/RateUs", "Canvas/Calculator",
                                          "Canvas/Quit"}; // paths from the scene's roots

    // Navigation.
    void LoadScene(const std::string& sceneName);
    void OpenMenu();
    void OpenSceneSelector();
    void OpenSceneSelectorWithDoubleClick();
    void OpenSceneSelectorWithAds();

    // Menu screens.
    void OpenOptions();
    void OpenRateUs();
    void OpenRateUsOnQuit();
    void OpenQuitPanel();
    void OpenCalc();
    // What the back key does first: every open menu screen closes and "Main" shows again.
    void CloseMenuScreens();

    // Behind the parental gate: the action runs only once the gate is solved.
    void OpenOptionsWithCalc();
    void OpenRateUsWithCalc();
    void OpenDeveloperPageWithCalc();
    void OpenOtherGamePageWithCalc(const std::string& url);

    // Pages outside the game, from the deployment configuration only.
    void OpenDeveloperPage();
    void OpenPrivacyPolicyPage();
    void OpenOtherGamePage(const std::string& url);

    void ShowSpinner();
    void HideSpinner();

    bool IsLoading() const;

    // The live manager of the running scene, or null.
    static GameManager* InScene();

    // Class-wide and kept across scene loads.
    static const std::string& CurrentSceneName() { return _currentSceneName; }
    static const std::string& PrevSceneName() { return _prevSceneName; }
    static bool IsQuitScreenVisible();
    static bool IsUnlockedPanelVisible();
    // As at program start (tests).
    static void ResetNavigationState();

    const DoubleClickWindow& DoubleClick() const { return _doubleClick; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Task<> loadSceneRoutine(std::string sceneName);
    void loadFailed(const std::string& sceneName, std::string current, std::string previous);
    void onBackKey();
    void showDebugInfo() const;
    void updatePanelVisibility() const;
    void syncCurrentSceneName() const;
    void openScreen(const std::string& name, bool hideMain, const std::string& screenName);
    void openWithGate(std::function<void(GameManager&)> action);
    template <class X>
    void publish(const X& message) const {
        Events::EventAggregator::Instance().PublishEvent(message);
    }

    std::shared_ptr<AsyncOperation> _loadSceneAsync;
    DoubleClickWindow _doubleClick;

    static inline std::string _currentSceneName = kMenu;
    static inline std::string _prevSceneName;
};

} // namespace wm
