#pragma once
// The first network's interstitial: loaded up to three times in a row, shown when its rule
// allows, and reporting once per show whether it closed or failed.

#include "core/settings/admob_interstital_config.h"
#include "platform/ads/admob_sdk.h"
#include "platform/objects/signal.h"

#include <memory>

namespace wm {

class AdmobInterstital : public std::enable_shared_from_this<AdmobInterstital> {
public:
    static constexpr int kMaxLoadTries = 3;

    // An interstitial covers the screen.
    static inline bool IsOpened = false;

    explicit AdmobInterstital(Ads::AdmobInterstitalConfig config) : _config(std::move(config)) {}
    ~AdmobInterstital();

    void RequestAd();
    // True when an ad is being shown; false (and the caller goes on) otherwise.
    bool ShowAd();
    void Cleanup();

    // True when the ad was closed, false when it failed.
    Signal<bool> AdClosedOrFailed;

    int loadTries() const { return _loadTries; }
    bool hasAd() const { return bool(_interstitalAd); }

private:
    void handleLoaded(std::shared_ptr<AdmobInterstitialAd> ad);
    void handleFailed(const AdError& error);
    void handleOpened();
    void handleClosed();
    void destroyAd();

    int _loadTries = 0;
    std::shared_ptr<AdmobInterstitialAd> _interstitalAd;
    Ads::AdmobInterstitalConfig _config;
};

} // namespace wm
