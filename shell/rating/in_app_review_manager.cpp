/*
 * Keeps a store review prepared and launches it on request. The first component to wake becomes
 * the kept instance and asks for a review flow; the callback stores the result with its time, and
 * Update asks again once that time is more than kRenewAfter in the past. Launching does nothing
 * while no preparation has succeeded.
 */
#include "shell/rating/in_app_review_manager.h"

#include "core/settings/wall_clock.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

namespace {
// A store that is not there (the desktop) is the expected case, not a failure.
void logOutcome(const char* what, StoreReviewCode code) {
    if (code == StoreReviewCode::NotAvailable)
        Log::info("InAppReview {}: {}", what, storeReviewCodeName(code));
    else
        Log::error("InAppReview {}: {}", what, storeReviewCodeName(code));
}
} // namespace

InAppReviewManager* InAppReviewManager::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

void InAppReviewManager::Awake() {
    // A duplicate takes its whole game object with it, not just this component.
    if (Instance() && Instance() != this) {
        GameObject::destroy(&gameObject());
    } else {
        instance = Ref<InAppReviewManager>(this);
        GameObject::dontDestroyOnLoad(&gameObject());
    }
    // Runs for a duplicate too: the state is static, so a new scene's component retries a
    // preparation that failed earlier.
    if (!_initDate) RequestInAppReview();
}

void InAppReviewManager::Update() {
    // While a request is pending no second one starts, and after a failure the empty date keeps
    // this from asking again every frame.
    if (Instance() != this || _updateRequested || !_initDate) return;
    if (WallClock::Now() - *_initDate > kRenewAfter) RequestInAppReview();
}

void InAppReviewManager::RequestInAppReview() {
    // Set before the request, because a callback arriving at once would clear it first and a later
    // assignment would block renewals.
    _updateRequested = true;
    Log::info("InAppReview requested");
    _reviewManager = StoreReview::create();
    _reviewManager->requestReviewFlow(&InAppReviewManager::onPrepared);
}

void InAppReviewManager::onPrepared(StoreReviewCode code, std::optional<StoreReviewInfo> info) {
    if (code != StoreReviewCode::NoError) {
        logOutcome("init", code);
        _initDate.reset();
    } else {
        Log::info("InAppReview init: {}", storeReviewCodeName(code));
        _playReviewInfo = std::move(info);
        _initDate = WallClock::Now();
    }
    _updateRequested = false;
}

void InAppReviewManager::LaunchInAppReview() {
    if (!_initDate || !_reviewManager) return;
    // Remembered now, since a renewal may replace the information before the outcome arrives.
    bool hadInfo = _playReviewInfo.has_value();
    _reviewManager->launchReviewFlow(
        _playReviewInfo, [hadInfo](StoreReviewCode code) { onLaunched(code, hadInfo); });
}

void InAppReviewManager::onLaunched(StoreReviewCode code, bool hadInfo) {
    if (code != StoreReviewCode::NoError)
        logOutcome("launch", code);
    else if (hadInfo)
        Log::info("InAppReview launch: {}", storeReviewCodeName(code));
    else
        Log::error("InAppReview launch: _playInfo null");
    _playReviewInfo.reset();
}

void InAppReviewManager::ResetRunState() {
    _reviewManager.reset();
    _playReviewInfo.reset();
    _initDate.reset();
    instance = nullptr;
    _updateRequested = false;
}

WM_REGISTER_COMPONENT_NO_FIELDS(InAppReviewManager)

WM_PROCESS_STATE_RESET(InAppReviewManager, [] { InAppReviewManager::ResetRunState(); })

} // namespace wm
