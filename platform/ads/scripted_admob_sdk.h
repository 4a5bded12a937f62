#pragma once
// A first network that tests drive: each load fills, fails or waits as scripted; a shown
// interstitial is a plain full-screen card (AdOverlay) until the test closes it or fails it,
// and a shown banner is a strip. It notes everything the game asked of it.

#include "platform/ads/admob_sdk.h"

#include <memory>
#include <vector>

namespace wm {

class ScriptedAdmobSdk;

class ScriptedBannerView : public AdmobBannerView {
public:
    ScriptedBannerView(std::shared_ptr<ScriptedAdmobSdk> sdk, std::string unitId, AdSize size,
                       AdPosition position);
    ~ScriptedBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    // A load left waiting ends now.
    void completeLoad(std::optional<AdError> error = std::nullopt);

    const std::string unitId;
    const AdSize size;
    const AdPosition position;
    bool loaded = false, visible = false, destroyed = false, waiting = false;

private:
    void finishLoad(std::optional<AdError> error);
    std::shared_ptr<ScriptedAdmobSdk> sdk_; // a view outlives nothing it reports to
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ScriptedInterstitialAd : public AdmobInterstitialAd,
                               public std::enable_shared_from_this<ScriptedInterstitialAd> {
public:
    bool CanShowAd() const override { return canShow && !destroyed; }
    void Show() override;
    void Destroy() override;
    std::string ResponseInfo() const override { return "scripted network, test ad"; }

    // What happens while it is on the screen, on whichever frame the test chooses.
    void close();
    void failShow(AdError error);

    bool canShow = true, shown = false, destroyed = false;
};

// Make it with std::make_shared.
class ScriptedAdmobSdk : public AdmobSdk, public std::enable_shared_from_this<ScriptedAdmobSdk> {
public:
    enum class Fill { Ad, NoFill, Wait };

    // The script.
    Fill bannerFill = Fill::Ad;
    Fill interstitialFill = Fill::Ad;
    AdError failure{"NO_FILL", "No fill"};
    std::vector<AdapterStatus> adapters{{"NimbusAdsMediation", true}, {"OtherMediation", false}};
    bool consentThrows = false;
    std::optional<AdError> inspectorError;

    // What the game asked.
    int initializeCalls = 0, bannerLoads = 0, interstitialLoads = 0, inspectorOpens = 0;
    bool eventsOnMainThread = false;
    AdRequestConfiguration configuration;
    std::vector<std::pair<std::string, bool>> consent;
    std::vector<AdRequest> requests;              // every load, banner or interstitial
    std::vector<ScriptedBannerView*> bannerViews; // live ones
    std::vector<std::string> interstitialUnits;

    // The last banner view made and the last interstitial loaded, or null.
    ScriptedBannerView* banner() const;
    std::shared_ptr<ScriptedInterstitialAd> interstitial() const { return lastAd_.lock(); }
    // An interstitial load left waiting ends now.
    void completeInterstitialLoad(std::optional<AdError> error = std::nullopt);

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void SetRequestConfiguration(const AdRequestConfiguration& c) override { configuration = c; }
    void SetMediationConsent(const std::string& key, bool value) override;
    AdSize AnchoredAdaptiveBannerSize(int fullWidth) const override { return {fullWidth, 60}; }
    std::unique_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                      AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoaded done) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) override;

private:
    void finishInterstitialLoad(InterstitialLoaded done, std::optional<AdError> error);
    std::weak_ptr<ScriptedInterstitialAd> lastAd_;
    InterstitialLoaded waitingLoad_;
};

} // namespace wm
