#pragma once
// How the game is used in this run: touches counted every frame and every screen change
// recorded. The two rules read from it decide whether the quit panel offers the rating screen
// and whether the store's review prompt is launched. Counters and history are class-wide and
// live for the whole run; nothing is stored on the device.

#include "core/events/event_aggregator.h"
#include "platform/objects/component.h"
#include "shell/usage/screen_change_history.h"

#include <string>
#include <vector>

namespace wm {

class UserBehavior : public Component, public Events::ISubscriber<Events::ScreenBeingChanged> {
public:
    static constexpr double kRecentSeconds = 120;
    static constexpr double kGameSecondsNeeded = 180;

    static inline int ClickCounter = 0;

    // Evaluated on each read; each read stores its diagnostic text (C1S0T1R1).
    static bool ShowRateUsOnQuit();
    static bool ShowInAppReviewOnQuit();
    static int ScreenChangeInLast2min();

    static void OnTouch() { ++ClickCounter; }
    static void SceneSelectorSelected() { _sceneSelectorClickCounter = ClickCounter; }
    static void MenuSelected() { _menuClickCounter = ClickCounter; }
    static void QuitPanelSelected() { _quitPanelClickCounter = ClickCounter; }
    static void UpdateScreenChangeHistory(const Events::ScreenBeingChanged& e);

    void OnEventHandler(const Events::ScreenBeingChanged& e) override;

    static const std::vector<ScreenChangeHistory>& SceneChanges() { return _sceneChanges; }
    static const std::string& ShowRateUsOnQuitString() { return _showRateUsOnQuitString; }
    static const std::string& ShowInAppReviewOnQuitString() { return _showInAppReviewOnQuitString; }
    // A new run (tests).
    static void ResetRunState();

protected:
    void Awake() override;
    void Update() override;

private:
    static bool screenChangesLookSatisfied(); // S
    static bool enoughTimeInGames();          // T
    static bool fewTouchesBeforeMenu();
    static std::string diagnostic(bool c, bool s, bool t, bool r);

    static inline int _sceneSelectorClickCounter = 0;
    static inline int _menuClickCounter = 0;
    static inline int _quitPanelClickCounter = 0;
    static inline std::vector<ScreenChangeHistory> _sceneChanges;
    static inline std::string _showRateUsOnQuitString, _showInAppReviewOnQuitString;
};

} // namespace wm
