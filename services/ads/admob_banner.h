#pragma once
// The first network's banner: requested up to three times in a row, shown only where its rule
// allows and never while an interstitial covers the screen.

#include "core/settings/admob_banner_config.h"
#include "platform/ads/admob_sdk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class AdmobBanner : public std::enable_shared_from_this<AdmobBanner> {
public:
    static constexpr int kMaxLoadTries = 3;

    explicit AdmobBanner(Ads::AdmobBannerConfig config) : _config(std::move(config)) {}
    ~AdmobBanner();

    void RequestBanner();
    // A given name replaces the remembered scene name.
    void UpdateBannerVisibility(const std::optional<std::string>& sceneName);
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const AdError& error);
    void Cleanup();

    int loadTries() const { return _loadTries; }
    bool isVisible() const { return _isVisible; }
    bool hasView() const { return bool(_bannerView); }

private:
    AdSize size() const;
    void retireView();

    int _loadTries = 0;
    std::unique_ptr<AdmobBannerView> _bannerView;
    std::vector<std::unique_ptr<AdmobBannerView>> _retired; // may still be raising an event
    Ads::AdmobBannerConfig _config;
    std::string _sceneName;
    bool _isVisible = false;
};

} // namespace wm
