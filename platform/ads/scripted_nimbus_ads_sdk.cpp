/*
 * Plays the placement flow from a script: a filled load puts the id in loaded_, Show takes it out
 * and puts the card up, and complete() or failShow() takes the card down and tells the listener.
 * One placement is on the card at a time, and showing_ holds its id. Scripted results are queued
 * through AdNetworks::Raise, while the calls a test makes to end a load or a show notify the
 * listener at once.
 */
#include "platform/ads/scripted_nimbus_ads_sdk.h"

#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_overlay.h"

namespace wm {

void ScriptedNimbusAdsSdk::Initialize(const std::string& id, bool test,
                                      const AdRequestConfiguration& who,
                                      std::weak_ptr<NimbusInitializationListener> listener) {
    ++initializeCalls;
    gameId = id;
    testMode = test;
    audience = who;
    // Copied now, so the outcome follows the script as it stood at the call.
    bool fails = initializationFails;
    AdNetworks::Raise([listener, fails] {
        auto l = listener.lock();
        if (!l) return;
        if (fails)
            l->OnInitializationFailed("INTERNAL_ERROR", "scripted failure");
        else
            l->OnInitializationComplete();
    });
}

void ScriptedNimbusAdsSdk::Load(const std::string& placementId,
                                std::weak_ptr<NimbusLoadListener> listener) {
    loads.push_back(placementId);
    if (fill == Fill::Wait) {
        waiting_.emplace(placementId, listener);
        return;
    }
    bool filled = fill == Fill::Ad;
    AdNetworks::Raise([self = shared_from_this(), placementId, listener, filled] {
        self->finishLoad(placementId, listener, filled);
    });
}

void ScriptedNimbusAdsSdk::completeLoad(bool filled) {
    if (!waiting_) return;
    // Copied out and cleared first, because the listener may call Load again and leave a new one
    // waiting.
    auto [placement, listener] = *waiting_;
    waiting_.reset();
    finishLoad(placement, listener, filled);
}

void ScriptedNimbusAdsSdk::finishLoad(const std::string& placementId,
                                      std::weak_ptr<NimbusLoadListener> listener, bool filled) {
    if (filled) loaded_.insert(placementId);
    auto l = listener.lock();
    if (!l) return;
    if (filled)
        l->OnAdLoaded(placementId);
    else
        l->OnAdFailedToLoad(placementId, "NO_FILL", "No fill");
}

void ScriptedNimbusAdsSdk::Show(const std::string& placementId,
                                std::weak_ptr<NimbusShowListener> listener) {
    shows.push_back(placementId);
    // Refused for an id not loaded or while a card is up. The refusal leaves loaded_ alone, so a
    // placement loaded during another's show can be shown afterwards.
    if (!loaded_.count(placementId) || showing_) {
        AdNetworks::Raise([placementId, listener] {
            if (auto l = listener.lock()) l->OnShowFailure(placementId, "NOT_READY", "not loaded");
        });
        return;
    }
    // One load allows one show: a second Show of the same id fails until it is loaded again.
    loaded_.erase(placementId);
    showing_ = placementId;
    showListener_ = listener;
    if (auto* overlay = AdOverlay::current()) overlay->showCard();
    AdNetworks::Raise([placementId, listener] {
        if (auto l = listener.lock()) l->OnShowStart(placementId);
    });
}

void ScriptedNimbusAdsSdk::endCard() {
    showing_.reset();
    if (auto* overlay = AdOverlay::current()) overlay->hideCard();
}

void ScriptedNimbusAdsSdk::click() {
    if (!showing_) return;
    if (auto l = showListener_.lock()) l->OnShowClick(*showing_);
}

void ScriptedNimbusAdsSdk::complete() {
    if (!showing_) return;
    // endCard() resets showing_, so the id is copied first. The card is down before the listener
    // hears, which lets it call Show straight away.
    auto placement = *showing_;
    endCard();
    if (auto l = showListener_.lock()) l->OnShowComplete(placement);
}

void ScriptedNimbusAdsSdk::failShow(const std::string& error, const std::string& message) {
    if (!showing_) return;
    auto placement = *showing_;
    endCard();
    if (auto l = showListener_.lock()) l->OnShowFailure(placement, error, message);
}

void ScriptedNimbusAdsSdk::BannerShow(const std::string&) {
    ++bannerShows;
    bannerVisible = true;
    if (!bannerLoaded) return;
    // With no position set, the optional compares unequal to BottomCenter and the strip goes to
    // the top.
    auto* overlay = AdOverlay::current();
    if (overlay)
        overlay->showBanner(bannerPosition == NimbusBannerPosition::BottomCenter
                                ? AdPosition::Bottom
                                : AdPosition::Top,
                            AdSize::Banner());
}

void ScriptedNimbusAdsSdk::BannerHide() {
    ++bannerHides;
    bannerVisible = false;
    if (auto* overlay = AdOverlay::current()) overlay->hideBanner();
}

} // namespace wm
