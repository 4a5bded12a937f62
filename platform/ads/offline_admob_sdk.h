#pragma once
// The first network with no network behind it: it initialises, and every banner and
// interstitial load ends in "no fill" on the next frame.

#include "platform/ads/admob_sdk.h"

namespace wm {

class OfflineAdmobSdk : public AdmobSdk {
public:
    static constexpr const char* kAdapter = "OfflineNoFill";

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void SetRequestConfiguration(const AdRequestConfiguration& c) override { configuration_ = c; }
    void SetMediationConsent(const std::string&, bool) override {}
    AdSize AnchoredAdaptiveBannerSize(int fullWidth) const override;
    std::unique_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                      AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoaded done) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) override;

    static AdError NoFill() { return {"NO_FILL", "No fill"}; }

private:
    AdRequestConfiguration configuration_;
};

} // namespace wm
