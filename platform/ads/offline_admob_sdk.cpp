/*
 * Answers ad calls with fixed results sent through AdNetworks::Raise, so callbacks run after the
 * call has returned and not inside it. Initialisation reports one ready adapter, while banner
 * loads, interstitial loads and the inspector end in an error.
 */
#include "platform/ads/offline_admob_sdk.h"

#include "platform/ads/ad_networks.h"

namespace wm {
namespace {

class OfflineBannerView : public AdmobBannerView {
public:
    ~OfflineBannerView() override { *alive_ = false; }
    void LoadAd(const AdRequest&) override {
        // The view may be destroyed before the queued event runs, so the lambda holds a weak flag
        // beside this and reads it before touching a member.
        std::weak_ptr<bool> alive = alive_;
        AdNetworks::Raise([this, alive] {
            if (auto a = alive.lock(); a && *a) OnBannerAdLoadFailed(OfflineAdmobSdk::NoFill());
        });
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace

void OfflineAdmobSdk::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
    AdNetworks::Raise([done = std::move(done)] {
        if (done) done({{kAdapter, true}});
    });
}

AdSize OfflineAdmobSdk::AnchoredAdaptiveBannerSize(int fullWidth) const {
    // Full width at a fixed height: 360 gives {360, 50}.
    return {fullWidth, 50};
}

std::unique_ptr<AdmobBannerView> OfflineAdmobSdk::CreateBannerView(const std::string&, AdSize,
                                                                   AdPosition) {
    return std::make_unique<OfflineBannerView>();
}

void OfflineAdmobSdk::LoadInterstitial(const std::string&, const AdRequest&,
                                       InterstitialLoaded done) {
    AdNetworks::Raise([done = std::move(done)] {
        if (done) done(nullptr, NoFill());
    });
}

void OfflineAdmobSdk::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
    AdNetworks::Raise([closed = std::move(closed)] {
        if (closed) closed(AdError{"OFFLINE", "The ad inspector needs a network"});
    });
}

} // namespace wm
