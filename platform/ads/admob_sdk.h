#pragma once
// The first ad network's SDK as the game uses it: initialisation, the request configuration
// and consent metadata, banner views and interstitials with their events, and the ad
// inspector. Events arrive on the main thread (the game asks for that at start-up).

#include "platform/ads/ad_error.h"
#include "platform/ads/ad_request_configuration.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

struct AdapterStatus {
    std::string Name;
    bool Ready = false;
};

struct AdSize {
    int Width = 0, Height = 0; // density-independent pixels
    bool operator==(const AdSize&) const = default;
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

class AdmobBannerView {
public:
    virtual ~AdmobBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnBannerAdLoaded = [] {};
    std::function<void(const AdError&)> OnBannerAdLoadFailed = [](const AdError&) {};
};

class AdmobInterstitialAd {
public:
    virtual ~AdmobInterstitialAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    std::function<void()> OnAdFullScreenContentOpened = [] {};
    std::function<void()> OnAdFullScreenContentClosed = [] {};
    std::function<void(const AdError&)> OnAdFullScreenContentFailed = [](const AdError&) {};
};

class AdmobSdk {
public:
    using InterstitialLoaded =
        std::function<void(std::shared_ptr<AdmobInterstitialAd>, std::optional<AdError>)>;

    virtual ~AdmobSdk() = default;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    // Consent metadata of the second network's mediation adapter; may throw.
    virtual void SetMediationConsent(const std::string& key, bool value) = 0;
    virtual AdSize AnchoredAdaptiveBannerSize(int fullWidth) const = 0;
    virtual std::unique_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId,
                                                              AdSize size, AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoaded done) = 0;
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) = 0;
};

} // namespace wm
