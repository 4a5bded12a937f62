/*
 * Runs one interstitial placement through a loop of SDK callbacks: initialise, load, show, load
 * again. Awake claims the static slot and queues InitServices, whose completion callback starts
 * the first load. A failed load, a failed show and a completed show all lead back to LoadAd, while
 * OnAdLoaded sets the ready flag that ShowAd tests. `_config` is empty until InitServices runs, so
 * earlier show requests are refused.
 */
#include "services/ads/nimbus_ads_banner_service.h"

#include "core/helpers/semaphore_service.h"
#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/wall_clock.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "services/ads/child_directed_requests.h"

namespace wm {

NimbusAdsBannerService* NimbusAdsBannerService::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

bool NimbusAdsBannerService::isInstance() const {
    return instance.get() == this && !isDestroyed();
}

void NimbusAdsBannerService::Awake() {
    if (Instance()) {
        GameObject::destroy(&gameObject());
        return;
    }
    instance = Ref<NimbusAdsBannerService>(this);
    if (adUnitId.empty()) adUnitId = DeploymentConfig::Current().NimbusInterstitialPlacementId;
    // The queued work may run after the component is gone, so it holds a weak pointer and checks
    // for both expiry and destruction before the cast.
    std::weak_ptr<Component> weak = weak_from_this();
    SemaphoreService::ExecuteAsync([weak] {
        auto self = weak.lock();
        if (self && !self->isDestroyed())
            static_cast<NimbusAdsBannerService&>(*self).InitServices();
    }).Forget();
    GameObject::dontDestroyOnLoad(&gameObject());
}

void NimbusAdsBannerService::OnEnable() {
    if (isInstance()) Events::EventAggregator::Instance().SubscribeEvent(this);
}

void NimbusAdsBannerService::OnDisable() {
    Events::EventAggregator::Instance().UnsubscribeEvent(this);
}

void NimbusAdsBannerService::OnDestroy() {
    // Only the owner clears the slot; a duplicate leaves the survivor registered.
    if (instance.get() == this) instance = Ref<NimbusAdsBannerService>();
}

void NimbusAdsBannerService::InitServices() {
    _config = GlobalSettings::NimbusAdsConfig();
    gameId = _config->GameId;
    try {
        // `listener` shares ownership with the component but returns a weak pointer, so the SDK's
        // handle does not keep the component alive. A throw is logged and not retried.
        AdNetworks::Nimbus().Initialize(gameId, false, ChildDirectedRequests::Configuration(),
                                        listener<NimbusInitializationListener>());
    } catch (const std::exception& e) {
        Log::info("Nimbus Ads initialization exception: {}", e.what());
    }
}

void NimbusAdsBannerService::OnInitializationComplete() {
    Log::info("Nimbus Ads initialization complete.");
    LoadAd();
}

void NimbusAdsBannerService::OnInitializationFailed(const std::string& error,
                                                    const std::string& message) {
    Log::info("Nimbus Ads initialization Failed: {}; {}", error, message);
}

void NimbusAdsBannerService::LoadAd() {
    // The counter is tested before it is raised: 0, 1, 2 and 3 each permit a load, the fourth load
    // leaves it at 4, and the next call stops here. OnAdLoaded sets it back to 0.
    if (_loadTry > kMaxLoadTry) return;
    _adLoaded = false;
    ++_loadTry;
    Log::info("Loading Ad: {}", adUnitId);
    AdNetworks::Nimbus().Load(adUnitId, listener<NimbusLoadListener>());
}

void NimbusAdsBannerService::OnAdLoaded(const std::string& placementId) {
    Log::info("Nimbus Ads; Ad {} loaded", placementId);
    _loadTry = 0;
    _adLoaded = true;
}

void NimbusAdsBannerService::OnAdFailedToLoad(const std::string& placementId,
                                              const std::string& error,
                                              const std::string& message) {
    Log::info("Error loading Ad Unit: {} - {} - {}", placementId, error, message);
    // Retries at once, without a delay; the counter in LoadAd ends the chain.
    LoadAd();
}

void NimbusAdsBannerService::OnShowFailure(const std::string& placementId, const std::string& error,
                                           const std::string& message) {
    Log::info("Error showing Ad Unit {}: {} - {}", placementId, error, message);
    LoadAd();
}

void NimbusAdsBannerService::OnShowStart(const std::string& placementId) {
    // Stamped at the start, so a show that never completes is still recorded.
    GlobalSettings::InterstitialLastShowDate = WallClock::Now();
    Log::info("Ad shown! {}", placementId);
}

void NimbusAdsBannerService::OnShowClick(const std::string& placementId) {
    Log::info("Ad has been clicked; {}", placementId);
}

void NimbusAdsBannerService::OnShowComplete(const std::string&) {
    // This clears the ready flag, so ShowAd refuses until the next load succeeds.
    LoadAd();
    Log::info("Ad has closed");
}

void NimbusAdsBannerService::OnEventHandler(const Events::ShowInterstitialAd& e) {
    if (e.AdManager != Events::AdManagerEnum::NimbusAds) return;
    Log::info("ShowInterstitialAd (NimbusAds) event");
    ShowAd();
}

void NimbusAdsBannerService::ShowAd() {
    // The checks return at the first reason to refuse, and that reason is logged. An empty
    // `_config` reads as disabled.
    if (!_config || !_config->Enabled) return Log::info("Interstital ad show: disabled");
    if (!_config->ShouldShowInterstital()) return Log::info("Interstital ad show: should not show");
    if (!_adLoaded) return Log::info("Interstital ad show: cannot show, not loaded");
    Log::info("Showing Ad: {}", adUnitId);
    AdNetworks::Nimbus().Show(adUnitId, listener<NimbusShowListener>());
}

WM_REGISTER_COMPONENT(NimbusAdsBannerService,
                      [](auto& t) { t.field("adUnitId", &NimbusAdsBannerService::adUnitId); })

} // namespace wm
