#pragma once
// The second ad network for the whole run (the first instance survives scene loads, later
// copies remove themselves): it initialises through the start-up queue when the network is
// selected, keeps one interstitial loaded (four attempts in a row at most), shows it when asked
// for this network, and keeps the banner to the scenes and panels its rule allows.

#include "core/events/event_aggregator.h"
#include "core/settings/nimbus_ads_config.h"
#include "platform/ads/nimbus_ads_sdk.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <memory>
#include <optional>
#include <string>

namespace wm {

class NimbusAdsInterstitalService : public Component,
                                    public Events::ISubscriber<Events::ShowInterstitialAd>,
                                    public NimbusInitializationListener,
                                    public NimbusLoadListener,
                                    public NimbusShowListener {
public:
    static constexpr int kMaxLoadTry = 3; // a count still at most this may load again

    std::string bannerAdUnitId;       // default: the deployment's banner placement
    std::string interastitalAdUnitId; // default: the deployment's interstitial placement
    std::string gameId;
    NimbusBannerPosition bannerPosition = NimbusBannerPosition::TopCenter;

    static NimbusAdsInterstitalService* Instance();

    void InitServices();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void ShowBannerAd();
    void HideBannerAd();
    void UpdateBannerVisibility();

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, const std::string& error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placementId, const std::string& error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId) override;
    void OnEventHandler(const Events::ShowInterstitialAd& e) override;

    bool interstitialLoaded() const { return _interstitalAdLoaded; }
    int loadTry() const { return _interstitialAdLoadTry; }
    bool bannerVisible() const { return _isBannerVisible; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isInstance() const;
    Task<> initAfterStartUp();
    // A refusal the banner repeats every frame is logged once until something changes.
    void refuseBanner(const char* line);
    template <class L>
    std::weak_ptr<L> listener() {
        auto self = weak_from_this().lock();
        return self ? std::shared_ptr<L>(self, static_cast<L*>(this)) : std::shared_ptr<L>();
    }

    std::optional<Ads::NimbusAdsConfig> _config;
    int _interstitialAdLoadTry = 0;
    bool _interstitalAdLoaded = false;
    bool _isBannerVisible = false;
    const char* _lastBannerRefusal = nullptr;
    static inline Ref<NimbusAdsInterstitalService> instance;
};

} // namespace wm
