/*
 * Counts touches, records visited screens and derives two yes-or-no answers from them. Update
 * raises the touch counter; a screen change closes the last history entry, appends a new one and,
 * for three named screens, copies the counter. The rules compare those copies with each other and
 * add recent changes, time in game scenes and the run count.
 */
#include "shell/usage/user_behavior.h"

#include "core/settings/global_settings.h"
#include "core/settings/wall_clock.h"
#include "platform/core/process_state.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

namespace {
constexpr const char* kGameScenePrefix = "GameScene";

// Searching backwards from position 0 can match only at the start: "GameScene3" passes,
// "MyGameScene" does not.
bool isGameScene(const std::string& name) {
    return name.rfind(kGameScenePrefix, 0) == 0;
}

double secondsBetween(WallClock::TimePoint from, WallClock::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}
} // namespace

void UserBehavior::Awake() {
    Events::EventAggregator::Instance().SubscribeEvent(this);
}

void UserBehavior::Update() {
    auto& input = Runtime::current().input();
    for (const auto& touch : input.touches())
        if (touch.phase == TouchPhase::Began) OnTouch();
    // The pointer counts only when there are no touches, so one press reported both ways is not
    // counted twice.
    if (input.touchCount() == 0 && input.pointerPressed()) OnTouch();
}

void UserBehavior::OnEventHandler(const Events::ScreenBeingChanged& e) {
    UpdateScreenChangeHistory(e);
}

void UserBehavior::UpdateScreenChangeHistory(const Events::ScreenBeingChanged& e) {
    auto now = WallClock::Now();
    // Must come before the push, while the last entry is still the screen being left.
    if (!_sceneChanges.empty())
        _sceneChanges.back().DurationInSec = secondsBetween(_sceneChanges.back().Date, now);
    _sceneChanges.push_back({now, e.NewScreenName, 0});
    if (e.NewScreenName == "Menu") MenuSelected();
    if (e.NewScreenName == "SceneSelector") SceneSelectorSelected();
    if (e.NewScreenName == "QuitPanel") QuitPanelSelected();
}

int UserBehavior::ScreenChangeInLast2min() {
    auto since = WallClock::Now() - std::chrono::duration_cast<WallClock::TimePoint::duration>(
                                        std::chrono::duration<double>(kRecentSeconds));
    return int(std::count_if(_sceneChanges.begin(), _sceneChanges.end(),
                             [&](const ScreenChangeHistory& h) { return h.Date > since; }));
}

bool UserBehavior::screenChangesLookSatisfied() {
    int recent = ScreenChangeInLast2min();
    bool playedAGame =
        std::any_of(_sceneChanges.begin(), _sceneChanges.end(),
                    [](const ScreenChangeHistory& h) { return isGameScene(h.ScreenName); });
    // Three or four recent changes pass; the game scene may have been visited at any time in the
    // run.
    return recent > 2 && recent <= 4 && playedAGame;
}

bool UserBehavior::enoughTimeInGames() {
    double seconds = 0;
    for (const auto& h : _sceneChanges)
        if (isGameScene(h.ScreenName)) seconds += h.DurationInSec;
    // Exactly 180 seconds is not enough, and a game scene that is still open adds 0.
    return seconds > kGameSecondsNeeded;
}

bool UserBehavior::fewTouchesBeforeMenu() {
    // With the selector reached at touch 10, the menu at touch 12 passes and at 13 fails. A
    // selector visited after the menu gives a negative difference, which passes.
    return _menuClickCounter - _sceneSelectorClickCounter < 3;
}

std::string UserBehavior::diagnostic(bool c, bool s, bool t, bool r) {
    auto d = [](bool v) { return v ? "1" : "0"; };
    return std::string("C") + d(c) + "S" + d(s) + "T" + d(t) + "R" + d(r);
}

bool UserBehavior::ShowRateUsOnQuit() {
    bool c = fewTouchesBeforeMenu() && _quitPanelClickCounter - _menuClickCounter < 3;
    bool s = screenChangesLookSatisfied();
    bool t = enoughTimeInGames();
    bool r = GlobalSettings::RunCntValue > 2;
    // All four parts are worked out before they are combined, so the text shows each one even when
    // the first has failed.
    _showRateUsOnQuitString = diagnostic(c, s, t, r);
    return c && s && t && r;
}

bool UserBehavior::ShowInAppReviewOnQuit() {
    bool c = fewTouchesBeforeMenu();
    bool s = screenChangesLookSatisfied();
    bool t = enoughTimeInGames();
    int runs = GlobalSettings::ShowInAppReviewOnQuitRunCnt;
    // A threshold of 0 or less turns the prompt off; with 3, the fourth run is the first to pass.
    bool r = 0 < runs && runs < GlobalSettings::RunCntValue;
    _showInAppReviewOnQuitString = diagnostic(c, s, t, r);
    return c && s && t && r;
}

void UserBehavior::ResetRunState() {
    ClickCounter = _sceneSelectorClickCounter = _menuClickCounter = _quitPanelClickCounter = 0;
    _sceneChanges.clear();
    _showRateUsOnQuitString.clear();
    _showInAppReviewOnQuitString.clear();
}

WM_REGISTER_COMPONENT_NO_FIELDS(UserBehavior)

WM_PROCESS_STATE_RESET(UserBehavior, [] { UserBehavior::ResetRunState(); })

} // namespace wm
