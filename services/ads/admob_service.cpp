/*
 * Keeps one ad component alive across scenes and ties its banner and interstitial to the engine
 * callbacks, the event bus and the scene navigation. Awake claims the static slot and builds both
 * ad objects; Start configures the SDK and makes the first requests. An interstitial is shown by
 * two routes: a ShowInterstitialAd event, or the presenter callback, which also reports when the
 * ad has ended. The ad objects are static, so only the component holding the slot may release
 * them.
 */
#include "services/ads/admob_service.h"

#include "core/settings/global_settings.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "services/ads/ad_manager_enum.h"
#include "services/ads/admob_banner.h"
#include "services/ads/admob_interstital.h"
#include "services/ads/child_directed_requests.h"
#include "shell/navigation/interstitial_presenter.h"

namespace wm {

AdmobService* AdmobService::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

// A duplicate rejected in Awake never takes the slot, so this test turns its OnEnable, Start and
// Update into no-ops.
bool AdmobService::isInstance() const {
    return instance.get() == this && !isDestroyed();
}

void AdmobService::Awake() {
    if (Instance()) {
        GameObject::destroy(&gameObject());
        return;
    }
    instance = Ref<AdmobService>(this);
    _admobBanner = std::make_shared<AdmobBanner>(GlobalSettings::AdmobBannerConfig());
    _admobInterstital =
        std::make_shared<wm::AdmobInterstital>(GlobalSettings::AdmobInterstitalConfig());
    installPresenter();
    GameObject::dontDestroyOnLoad(&gameObject());
}

// Leaving a game scene with an ad: the navigation asks the interstitial, and waits for its one
// closed-or-failed report when it shows.
void AdmobService::installPresenter() {
    // The presenter holds this callback outside the component, so a weak pointer keeps it from
    // prolonging the ad object's life; once that is gone the answer is false.
    std::weak_ptr<wm::AdmobInterstital> weak = _admobInterstital;
    InterstitialPresenter::Install([weak](InterstitialPresenter::Closed closed) {
        auto interstital = weak.lock();
        if (!interstital) return false;
        // The id is known only after subscribe returns, yet the handler needs it to remove itself,
        // so both share one heap integer.
        auto id = std::make_shared<int>(0);
        *id = interstital->AdClosedOrFailed.subscribe([weak, id, closed](bool) {
            if (auto i = weak.lock()) i->AdClosedOrFailed.unsubscribe(*id);
            closed();
        });
        // Subscribing comes before ShowAd so that a report raised during the call is not missed. A
        // refused show drops the subscription, or a later ad would call this stale `closed`.
        if (interstital->ShowAd()) return true;
        interstital->AdClosedOrFailed.unsubscribe(*id);
        return false;
    });
}

void AdmobService::OnEnable() {
    if (!isInstance()) return;
    Events::EventAggregator::Instance().SubscribeEvent(this);
    _sceneLoadedListener =
        Runtime::current().scenes().sceneLoaded.subscribe(this, &AdmobService::onSceneLoaded);
}

void AdmobService::onSceneLoaded(const std::string& sceneName) {
    if (_admobBanner) _admobBanner->UpdateBannerVisibility(sceneName);
}

void AdmobService::OnDisable() {
    Runtime::current().scenes().sceneLoaded.unsubscribe(_sceneLoadedListener);
    _sceneLoadedListener = 0;
    Events::EventAggregator::Instance().UnsubscribeEvent(this);
}

void AdmobService::setConsent() {
    try {
        AdNetworks::Admob().SetMediationConsent("gdpr.consent", true);
    } catch (const std::exception& e) {
        Log::exception("{}", e.what());
    }
}

// Consent goes in before Initialize, and the request configuration before the first two requests.
// Those do not wait for the adapter callback, which only logs.
void AdmobService::Start() {
    if (!isInstance()) return;
    setConsent();
    auto& sdk = AdNetworks::Admob();
    sdk.Initialize([](const std::vector<AdapterStatus>& adapters) {
        for (auto& a : adapters)
            Log::info("Adapter: {}{}", a.Name, a.Ready ? " is initialized." : " is not ready.");
    });
    sdk.SetRaiseAdEventsOnMainThread(true);
    sdk.SetRequestConfiguration(ChildDirectedRequests::Configuration());
    _admobBanner->RequestBanner();
    _admobInterstital->RequestAd();
}

void AdmobService::Update() {
    if (isInstance() && _admobBanner) _admobBanner->UpdateBannerVisibility(std::nullopt);
}

void AdmobService::OnEventHandler(const Events::ShowInterstitialAd& e) {
    if (e.AdManager != AdManagerEnum::Admob || !_admobInterstital) return;
    Log::info("ShowInterstitialAd (Admob) event");
    // The result is dropped because, unlike the presenter route, nobody waits on an event.
    _admobInterstital->ShowAd();
}

void AdmobService::OnEventHandler(const Events::GlobalSettingsChanged&) {}

void AdmobService::OpenAdsInspector() {
    AdNetworks::Admob().OpenAdInspector([](std::optional<AdError> error) {
        if (error) Log::error("Ad inspector error: {}", error->Message);
    });
}

void AdmobService::Cleanup() {
    if (_admobBanner) _admobBanner->Cleanup();
    if (_admobInterstital) _admobInterstital->Cleanup();
}

// The end of the run: nothing may outlive the game it was shown in.
void AdmobService::OnDestroy() {
    // A duplicate's destruction must leave the survivor's static ad objects alone.
    if (instance.get() != this) return;
    Cleanup();
    InterstitialPresenter::Uninstall();
    _admobBanner.reset();
    _admobInterstital.reset();
    instance = Ref<AdmobService>();
}

WM_REGISTER_COMPONENT(AdmobService, [](auto& t) {
    t.method("OpenAdsInspector", &AdmobService::OpenAdsInspector);
})

} // namespace wm
