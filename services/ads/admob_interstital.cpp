/*
 * Loads one interstitial ahead of time, shows it on request and reports the outcome. RequestAd
 * leads to handleLoaded or handleFailed; a shown ad then reports opened and closed, or failed, and
 * either ending asks for the next ad. IsOpened is shared by all instances, and AdmobBanner reads
 * it to hide banners. Instances must be owned by a shared_ptr, as the callbacks hold weak
 * references from weak_from_this.
 */
#include "services/ads/admob_interstital.h"

#include "core/settings/global_settings.h"
#include "core/settings/wall_clock.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"
#include "platform/runtime/process_state.h"
#include "services/ads/child_directed_requests.h"

namespace wm {

AdmobInterstital::~AdmobInterstital() {
    destroyAd();
}

void AdmobInterstital::destroyAd() {
    if (!_interstitalAd) return;
    // Emptying the member first also means that an event raised during Destroy fails the guard's
    // comparison and is dropped.
    auto ad = std::move(_interstitalAd); // it may be the one raising the event we are in
    ad->Destroy();
}

void AdmobInterstital::RequestAd() {
    if (!_config.Enabled) return;
    if (++_loadTries > kMaxLoadTries) return;
    destroyAd();
    std::weak_ptr<AdmobInterstital> weak = weak_from_this();
    AdNetworks::Admob().LoadInterstitial(
        _config.AndroidInterstitalUnitId, ChildDirectedRequests::NewRequest(),
        [weak](std::shared_ptr<AdmobInterstitialAd> ad, std::optional<AdError> error) {
            auto self = weak.lock();
            if (!self) return;
            if (ad && !error)
                self->handleLoaded(std::move(ad));
            else
                self->handleFailed(error.value_or(AdError{"NO_AD", "no ad"}));
        });
    Log::info("Interstital ad load requested");
}

void AdmobInterstital::handleLoaded(std::shared_ptr<AdmobInterstitialAd> ad) {
    Log::info("Interstital: HandleAdLoaded event received");
    Log::info("Interstitial ad loaded with response : {}", ad->ResponseInfo());
    _loadTries = 0;
    _interstitalAd = ad;
    // Only the ad we hold reports, and it stays alive while it does (its handler may replace it).
    std::weak_ptr<AdmobInterstital> owner = weak_from_this();
    // Weak, because the ad stores these callbacks: a shared pointer inside them would form a cycle
    // and keep the ad alive.
    std::weak_ptr<AdmobInterstitialAd> weakAd = ad;
    auto guard = [owner, weakAd](const std::function<void(AdmobInterstital&)>& handle) {
        auto keepAd = weakAd.lock();
        auto self = owner.lock();
        if (keepAd && self && self->_interstitalAd == keepAd) handle(*self);
    };
    ad->OnAdFullScreenContentOpened = [guard] {
        guard([](AdmobInterstital& s) { s.handleOpened(); });
    };
    ad->OnAdFullScreenContentClosed = [guard] {
        guard([](AdmobInterstital& s) { s.handleClosed(); });
    };
    ad->OnAdFullScreenContentFailed = [guard](const AdError& error) {
        guard([&error](AdmobInterstital& s) { s.handleFailed(error); });
    };
}

// Serves failed loads as well as failed shows. The retry starts before listeners are told false,
// whereas handleClosed tells them first.
void AdmobInterstital::handleFailed(const AdError& error) {
    IsOpened = false;
    Log::error("Interstital: HandleFailedToReceiveAd event received with message: {}",
               error.Message);
    RequestAd();
    AdClosedOrFailed.raise(false);
}

void AdmobInterstital::handleOpened() {
    IsOpened = true;
    Log::info("Interstital: HandleAdOpened event received");
    GlobalSettings::InterstitialLastShowDate = WallClock::Now();
}

void AdmobInterstital::handleClosed() {
    // Cleared before the signal so that listeners find the screen free, for instance to bring a
    // banner back.
    IsOpened = false;
    AdClosedOrFailed.raise(true);
    Log::info("HandleAdClosed event received");
    RequestAd();
}

bool AdmobInterstital::ShowAd() {
    if (!_config.Enabled) {
        Log::info("Interstital ad show: disabled");
        return false;
    }
    if (!_config.ShouldShowInterstital()) {
        Log::info("Interstital ad show: should not show");
        return false;
    }
    if (!_interstitalAd || !_interstitalAd->CanShowAd()) {
        Log::info("Interstital ad show: ad not loaded");
        return false;
    }
    Log::info("Interstital ad show: should SHOW");
    // The local reference keeps the ad alive if an event during Show replaces _interstitalAd.
    auto ad = _interstitalAd;
    ad->Show();
    return true;
}

void AdmobInterstital::Cleanup() {
    IsOpened = false;
    destroyAd();
}

// The flag is static and would otherwise keep its value across a process-state reset.
WM_PROCESS_STATE_RESET(AdmobInterstital, [] { AdmobInterstital::IsOpened = false; })

} // namespace wm
