#pragma once
// The second network's simpler service: it initialises without looking at the network switch,
// keeps one interstitial placement loaded (four attempts in a row at most) and shows it when
// asked for this network. No banner, no per-frame work.

#include "core/events/event_aggregator.h"
#include "core/settings/nimbus_ads_config.h"
#include "platform/ads/nimbus_ads_sdk.h"
#include "platform/objects/component.h"

#include <memory>
#include <optional>
#include <string>

namespace wm {

class NimbusAdsBannerService : public Component,
                               public Events::ISubscriber<Events::ShowInterstitialAd>,
                               public NimbusInitializationListener,
                               public NimbusLoadListener,
                               public NimbusShowListener {
public:
    static constexpr int kMaxLoadTry = 3;

    std::string adUnitId; // default: the deployment's interstitial placement
    std::string gameId;

    static NimbusAdsBannerService* Instance();

    void InitServices();
    void LoadAd();
    void ShowAd();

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

    bool adLoaded() const { return _adLoaded; }
    int loadTry() const { return _loadTry; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isInstance() const;
    template <class L>
    std::weak_ptr<L> listener() {
        auto self = weak_from_this().lock();
        return self ? std::shared_ptr<L>(self, static_cast<L*>(this)) : std::shared_ptr<L>();
    }

    std::optional<Ads::NimbusAdsConfig> _config;
    int _loadTry = 0;
    bool _adLoaded = false;
    static inline Ref<NimbusAdsBannerService> instance;
};

} // namespace wm
