#pragma once
// The second network with no network behind it: it initialises, every load ends in "no fill"
// on the next frame, nothing can be shown and the banner never loads.

#include "platform/ads/nimbus_ads_sdk.h"

namespace wm {

class OfflineNimbusAdsSdk : public NimbusAdsSdk {
public:
    void Initialize(const std::string& gameId, bool testMode,
                    const AdRequestConfiguration& audience,
                    std::weak_ptr<NimbusInitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<NimbusLoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<NimbusShowListener> listener) override;
    void BannerSetPosition(NimbusBannerPosition) override {}
    void BannerShow(const std::string&) override {}
    void BannerHide() override {}
    bool BannerIsLoaded() const override { return false; }
};

} // namespace wm
