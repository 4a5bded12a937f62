/*
 * Drives an interstitial and a banner through one SDK, both behind the UseNimbusAds switch. The
 * interstitial follows callbacks: initialisation starts a load, and a failure or a finished show
 * starts another. The banner is polled: Update applies the scene rule every frame and compares it
 * with `_isBannerVisible`, so the SDK hears only of changes. Both depend on `_config`, which stays
 * empty until InitServices finds the switch on; until then interstitials are refused and the
 * banner stays hidden.
 */
#include "services/ads/nimbus_ads_interstital_service.h"

#include "core/helpers/semaphore_service.h"
#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/wall_clock.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/scheduler.h"
#include "services/ads/child_directed_requests.h"
#include "shell/navigation/game_manager.h"

namespace wm {

NimbusAdsInterstitalService* NimbusAdsInterstitalService::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

bool NimbusAdsInterstitalService::isInstance() const {
    return instance.get() == this && !isDestroyed();
}

void NimbusAdsInterstitalService::Awake() {
    // The first copy to wake owns the slot; a later one returns before it queues any SDK work.
    if (Instance()) {
        GameObject::destroy(&gameObject());
        return;
    }
    instance = Ref<NimbusAdsInterstitalService>(this);
    const auto& deployment = DeploymentConfig::Current();
    if (bannerAdUnitId.empty()) bannerAdUnitId = deployment.NimbusBannerPlacementId;
    if (interastitalAdUnitId.empty())
        interastitalAdUnitId = deployment.NimbusInterstitialPlacementId;
    std::weak_ptr<Component> weak = weak_from_this();
    // If the component is gone when its turn comes, the queue receives an already finished task
    // and has nothing to wait for.
    SemaphoreService::ExecuteAsync([weak]() -> Task<> {
        auto self = weak.lock();
        if (!self || self->isDestroyed()) return Task<>::completed();
        return static_cast<NimbusAdsInterstitalService&>(*self).initAfterStartUp();
    }).Forget();
    GameObject::dontDestroyOnLoad(&gameObject());
}

// The network switch is read once per run, after the first scene's start-up has loaded the
// value the previous run stored.
Task<> NimbusAdsInterstitalService::initAfterStartUp() {
    co_await Scheduler::current().nextFrame(destroyCancellationToken());
    // The component may be destroyed during the awaited frame, so its state is tested again after
    // resuming.
    if (!isDestroyed()) InitServices();
}

void NimbusAdsInterstitalService::OnEnable() {
    if (isInstance()) Events::EventAggregator::Instance().SubscribeEvent(this);
}

void NimbusAdsInterstitalService::OnDisable() {
    Events::EventAggregator::Instance().UnsubscribeEvent(this);
}

void NimbusAdsInterstitalService::OnDestroy() {
    if (instance.get() == this) instance = Ref<NimbusAdsInterstitalService>();
}

void NimbusAdsInterstitalService::InitServices() {
    // With the switch off, `_config` stays empty and the SDK is not initialised from here. Turning
    // it on later has no effect until InitServices is called again.
    if (!GlobalSettings::UseNimbusAds) return;
    _config = GlobalSettings::NimbusAdsConfig();
    gameId = _config->GameId;
    bannerPosition = _config->BannerPositionTop ? NimbusBannerPosition::TopCenter
                                                : NimbusBannerPosition::BottomCenter;
    try {
        AdNetworks::Nimbus().Initialize(gameId, false, ChildDirectedRequests::Configuration(),
                                        listener<NimbusInitializationListener>());
    } catch (const std::exception& e) {
        Log::info("Nimbus Ads initialization exception: {}", e.what());
    }
}

void NimbusAdsInterstitalService::OnInitializationComplete() {
    Log::info("Nimbus Ads initialization complete.");
    LoadInterstitialAd();
}

void NimbusAdsInterstitalService::OnInitializationFailed(const std::string& error,
                                                         const std::string& message) {
    Log::info("Nimbus Ads initialization Failed: {}; {}", error, message);
}

void NimbusAdsInterstitalService::LoadInterstitialAd() {
    // Four failures in a row take the counter from 0 to 4, and the fifth call returns here. A
    // count of 3 still passes, which is why the limit of 3 gives four attempts.
    if (_interstitialAdLoadTry > kMaxLoadTry) return;
    _interstitalAdLoaded = false;
    ++_interstitialAdLoadTry;
    Log::info("Loading Ad: {}", interastitalAdUnitId);
    AdNetworks::Nimbus().Load(interastitalAdUnitId, listener<NimbusLoadListener>());
}

void NimbusAdsInterstitalService::OnAdLoaded(const std::string& placementId) {
    Log::info("Nimbus Ads; Ad {} loaded", placementId);
    // Resetting on success makes the limit count consecutive attempts, not loads over the whole
    // run.
    _interstitialAdLoadTry = 0;
    _interstitalAdLoaded = true;
}

void NimbusAdsInterstitalService::OnAdFailedToLoad(const std::string& placementId,
                                                   const std::string& error,
                                                   const std::string& message) {
    Log::info("Error loading Ad Unit: {} - {} - {}", placementId, error, message);
    LoadInterstitialAd();
}

void NimbusAdsInterstitalService::OnShowFailure(const std::string& placementId,
                                                const std::string& error,
                                                const std::string& message) {
    Log::info("Error showing Ad Unit {}: {} - {}", placementId, error, message);
    // The ad that failed to show is given up: the load clears the ready flag and asks for a new
    // one. The counter was reset when that ad loaded, so a full set of attempts is available.
    LoadInterstitialAd();
}

void NimbusAdsInterstitalService::OnShowStart(const std::string& placementId) {
    // Recorded when the ad starts, so the time is kept even if no completion callback follows.
    GlobalSettings::InterstitialLastShowDate = WallClock::Now();
    Log::info("Ad shown! {}", placementId);
}

void NimbusAdsInterstitalService::OnShowClick(const std::string& placementId) {
    Log::info("Ad has been clicked; {}", placementId);
}

void NimbusAdsInterstitalService::OnShowComplete(const std::string&) {
    LoadInterstitialAd();
    Log::info("Ad has closed");
}

void NimbusAdsInterstitalService::OnEventHandler(const Events::ShowInterstitialAd& e) {
    if (e.AdManager != Events::AdManagerEnum::NimbusAds) return;
    Log::info("Interstital ad: ShowInterstitialAd (NimbusAds) event");
    ShowInterstitialAd();
}

void NimbusAdsInterstitalService::ShowInterstitialAd() {
    // The switch is read again here, so turning it off after initialisation still stops further
    // interstitials.
    if (!GlobalSettings::UseNimbusAds)
        return Log::info("Interstital ad show: UseNimbusAds = false");
    if (!_config || !_config->Enabled) return Log::info("Interstital ad show: disabled");
    if (!_config->ShouldShowInterstital()) return Log::info("Interstital ad show: should not show");
    if (!_interstitalAdLoaded) return Log::info("Interstital ad show: cannot show, not loaded");
    Log::info("Showing Ad: {}", interastitalAdUnitId);
    AdNetworks::Nimbus().Show(interastitalAdUnitId, listener<NimbusShowListener>());
}

void NimbusAdsInterstitalService::Update() {
    if (isInstance()) UpdateBannerVisibility();
}

void NimbusAdsInterstitalService::UpdateBannerVisibility() {
    if (!_config || !_config->ShouldShowBanner(GameManager::CurrentSceneName())) {
        // Runs on every frame in which no banner is allowed; HideBannerAd does nothing when none
        // is visible. Clearing the last refusal lets the same reason be logged again when the
        // banner is next tried.
        HideBannerAd();
        _lastBannerRefusal = nullptr;
    } else if (!_isBannerVisible) {
        ShowBannerAd();
    }
}

void NimbusAdsInterstitalService::refuseBanner(const char* line) {
    // Compares addresses, not text. This works because callers pass string literals, whose address
    // stays the same from frame to frame; a line built at run time would break it. If two frames
    // in a row are refused as disabled, the first logs and the second is silent.
    if (_lastBannerRefusal != line) Log::info("{}", line);
    _lastBannerRefusal = line;
}

void NimbusAdsInterstitalService::ShowBannerAd() {
    if (!GlobalSettings::UseNimbusAds) return;
    if (!_config || !_config->Enabled) return refuseBanner("Banner ad show: disabled");
    auto& sdk = AdNetworks::Nimbus();
    if (!sdk.BannerIsLoaded()) Log::info("Banner ad show: not loaded");
    // UpdateBannerVisibility has already applied this rule, but the method is public and can be
    // called directly.
    if (!_config->ShouldShowBanner(GameManager::CurrentSceneName()))
        return refuseBanner("Banner ad show: should not show");
    sdk.BannerSetPosition(bannerPosition);
    sdk.BannerShow(bannerAdUnitId);
    // Records the request, not a confirmation from the SDK. It keeps Update from asking again on
    // the next frame, and lets HideBannerAd know there is something to hide.
    _isBannerVisible = true;
    _lastBannerRefusal = nullptr;
}

void NimbusAdsInterstitalService::HideBannerAd() {
    if (_isBannerVisible) AdNetworks::Nimbus().BannerHide();
    _isBannerVisible = false;
}

// Only the two placement ids are registered as fields; InitServices overwrites gameId and
// bannerPosition from the settings.
WM_REGISTER_COMPONENT(NimbusAdsInterstitalService, [](auto& t) {
    t.field("bannerAdUnitId", &NimbusAdsInterstitalService::bannerAdUnitId);
    t.field("interastitalAdUnitId", &NimbusAdsInterstitalService::interastitalAdUnitId);
})

} // namespace wm
