/*
 * Plays an ad network from a script: a load reads the fill setting, then either queues its result
 * through AdNetworks::Raise or waits until the test completes it. Banner views and interstitials
 * draw through the current AdOverlay, and their flags change even when there is none. Each view
 * owns a share of the network, which lists its live views by raw pointer.
 */
#include "platform/ads/scripted_admob_sdk.h"

#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <stdexcept>

namespace wm {

// ---- banner view

ScriptedBannerView::ScriptedBannerView(std::shared_ptr<ScriptedAdmobSdk> sdk, std::string unit,
                                       AdSize s, AdPosition p)
    : unitId(std::move(unit)), size(s), position(p), sdk_(std::move(sdk)) {
    // Registers through the member because the parameter has been moved from. The destructor takes
    // the pointer out again, and the shared sdk_ keeps the list alive until then.
    sdk_->bannerViews.push_back(this);
}

ScriptedBannerView::~ScriptedBannerView() {
    *alive_ = false;
    std::erase(sdk_->bannerViews, this);
    if (visible)
        if (auto* overlay = AdOverlay::current()) overlay->hideBanner();
}

void ScriptedBannerView::LoadAd(const AdRequest& request) {
    ++sdk_->bannerLoads;
    sdk_->requests.push_back(request);
    if (sdk_->bannerFill == ScriptedAdmobSdk::Fill::Wait) {
        waiting = true;
        return;
    }
    // The outcome is fixed here, so changing the script before the event runs does not affect this
    // load.
    std::optional<AdError> error;
    if (sdk_->bannerFill == ScriptedAdmobSdk::Fill::NoFill) error = sdk_->failure;
    std::weak_ptr<bool> alive = alive_;
    AdNetworks::Raise([this, alive, error] {
        if (auto a = alive.lock(); a && *a) finishLoad(error);
    });
}

void ScriptedBannerView::completeLoad(std::optional<AdError> error) {
    if (!waiting) return;
    waiting = false;
    finishLoad(std::move(error));
}

void ScriptedBannerView::finishLoad(std::optional<AdError> error) {
    if (error) return OnBannerAdLoadFailed(*error);
    // Set before the callback. A Show() made before the load ended takes effect here, when the
    // strip first goes up.
    loaded = true;
    if (visible)
        if (auto* overlay = AdOverlay::current()) overlay->showBanner(position, size);
    OnBannerAdLoaded();
}

void ScriptedBannerView::Show() {
    if (destroyed) return;
    visible = true;
    if (!loaded) return; // shows once something has loaded
    if (auto* overlay = AdOverlay::current()) overlay->showBanner(position, size);
}

void ScriptedBannerView::Hide() {
    // Only a view that asked to be visible clears the strip, since the overlay holds one banner
    // for all views.
    if (visible)
        if (auto* overlay = AdOverlay::current()) overlay->hideBanner();
    visible = false;
}

void ScriptedBannerView::Destroy() {
    Hide();
    destroyed = true;
}

// ---- interstitial

void ScriptedInterstitialAd::Show() {
    if (!CanShowAd()) return;
    shown = true;
    canShow = false; // one show per loaded ad
    if (auto* overlay = AdOverlay::current()) overlay->showCard();
    // Closing, failing or destroying the ad before this event runs clears shown, so Opened is not
    // reported after Closed.
    std::weak_ptr<ScriptedInterstitialAd> weak = weak_from_this();
    AdNetworks::Raise([weak] {
        if (auto self = weak.lock(); self && self->shown) self->OnAdFullScreenContentOpened();
    });
}

void ScriptedInterstitialAd::close() {
    if (!shown) return;
    // Flag and card are cleared before the callback, so a handler that shows another ad does not
    // have its card hidden on return.
    shown = false;
    if (auto* overlay = AdOverlay::current()) overlay->hideCard();
    OnAdFullScreenContentClosed();
}

void ScriptedInterstitialAd::failShow(AdError error) {
    if (!shown) return;
    shown = false;
    if (auto* overlay = AdOverlay::current()) overlay->hideCard();
    OnAdFullScreenContentFailed(error);
}

void ScriptedInterstitialAd::Destroy() {
    if (shown)
        if (auto* overlay = AdOverlay::current()) overlay->hideCard();
    shown = false;
    destroyed = true;
}

// ---- the network

ScriptedBannerView* ScriptedAdmobSdk::banner() const {
    // Views are appended as made and erased as destroyed: after making A and B and destroying B,
    // this gives A.
    return bannerViews.empty() ? nullptr : bannerViews.back();
}

void ScriptedAdmobSdk::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
    ++initializeCalls;
    AdNetworks::Raise([done = std::move(done), states = adapters] {
        if (done) done(states);
    });
}

void ScriptedAdmobSdk::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    eventsOnMainThread = onMainThread;
}

void ScriptedAdmobSdk::SetMediationConsent(const std::string& key, bool value) {
    // Throws before recording, so consent holds only the values that were accepted.
    if (consentThrows) throw std::runtime_error("mediation adapter missing");
    consent.emplace_back(key, value);
}

std::unique_ptr<AdmobBannerView>
ScriptedAdmobSdk::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    return std::make_unique<ScriptedBannerView>(shared_from_this(), unitId, size, position);
}

void ScriptedAdmobSdk::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                        InterstitialLoaded done) {
    ++interstitialLoads;
    requests.push_back(request);
    interstitialUnits.push_back(unitId);
    if (interstitialFill == Fill::Wait) {
        waitingLoad_ = std::move(done);
        return;
    }
    std::optional<AdError> error;
    if (interstitialFill == Fill::NoFill) error = failure;
    AdNetworks::Raise([self = shared_from_this(), done = std::move(done), error] {
        self->finishInterstitialLoad(done, error);
    });
}

void ScriptedAdmobSdk::completeInterstitialLoad(std::optional<AdError> error) {
    // Emptied before the callback runs, so a handler can leave a new load waiting, and a second
    // call with none waiting does nothing.
    auto done = std::move(waitingLoad_);
    waitingLoad_ = nullptr;
    if (done) finishInterstitialLoad(std::move(done), std::move(error));
}

void ScriptedAdmobSdk::finishInterstitialLoad(InterstitialLoaded done,
                                              std::optional<AdError> error) {
    if (!done) return;
    if (error) return done(nullptr, error);
    auto ad = std::make_shared<ScriptedInterstitialAd>();
    // Held weakly: whoever receives the ad in the callback owns it, and interstitial() turns null
    // once it lets go.
    lastAd_ = ad;
    done(ad, std::nullopt);
}

void ScriptedAdmobSdk::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
    ++inspectorOpens;
    AdNetworks::Raise([closed = std::move(closed), error = inspectorError] {
        if (closed) closed(error);
    });
}

} // namespace wm
