/*
 * Requests a banner view, retries after a failed load and shows or hides it by scene.
 * RequestBanner replaces the view and loads; a load event leads to UpdateBannerVisibility, a
 * failure back to RequestBanner. The object must be owned by a shared_ptr, since the view's
 * callbacks reach it through weak_from_this and do nothing otherwise.
 */
#include "services/ads/admob_banner.h"

#include "platform/ads/ad_networks.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "services/ads/admob_interstital.h"
#include "services/ads/child_directed_requests.h"

namespace wm {

AdmobBanner::~AdmobBanner() {
    Cleanup();
}

AdSize AdmobBanner::size() const {
    switch (_config.BannerSize) {
    case Ads::BannerSizeEnum::MediumRectangle:
        return AdSize::MediumRectangle();
    case Ads::BannerSizeEnum::Banner:
        return AdSize::Banner();
    case Ads::BannerSizeEnum::SmartBanner:
        break;
    }
    // SmartBanner, and any value not listed, gets a size based on the screen width.
    return AdNetworks::Admob().AnchoredAdaptiveBannerSize(Application::screenWidth());
}

// Parks the view in _retired instead of freeing it: RequestBanner can run inside that view's own
// failure callback, which must not be destroyed while it executes.
void AdmobBanner::retireView() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _retired.push_back(std::move(_bannerView));
}

void AdmobBanner::RequestBanner() {
    if (!_config.Enabled) return;
    // The first call and two retries go through; a fourth stops here and leaves the last view in
    // place. HandleOnAdLoaded sets the count back to 0.
    if (++_loadTries > kMaxLoadTries) return;
    retireView();
    auto position = _config.PositionTop ? AdPosition::Top : AdPosition::Bottom;
    _bannerView =
        AdNetworks::Admob().CreateBannerView(_config.AndroidBannerUnitId, size(), position);
    // A new view starts hidden: the next visibility check decides.
    _isVisible = false;
    // Only the current view's events count; a replaced one may still raise its last.
    std::weak_ptr<AdmobBanner> weak = weak_from_this();
    // Captured for comparison only; the callbacks do not dereference it.
    AdmobBannerView* view = _bannerView.get();
    _bannerView->OnBannerAdLoaded = [weak, view] {
        if (auto self = weak.lock(); self && self->_bannerView.get() == view)
            self->HandleOnAdLoaded();
    };
    _bannerView->OnBannerAdLoadFailed = [weak, view](const AdError& error) {
        if (auto self = weak.lock(); self && self->_bannerView.get() == view)
            self->HandleOnAdFailedToLoad(error);
    };
    _bannerView->LoadAd(ChildDirectedRequests::NewRequest());
}

void AdmobBanner::HandleOnAdLoaded() {
    Log::info("HandleAdLoaded event received");
    UpdateBannerVisibility(std::nullopt);
    _loadTries = 0;
}

void AdmobBanner::HandleOnAdFailedToLoad(const AdError& error) {
    Log::info("HandleFailedToReceiveAd event received with message: {}", error.Message);
    RequestBanner();
}

void AdmobBanner::UpdateBannerVisibility(const std::optional<std::string>& sceneName) {
    _retired.clear(); // no event of theirs is running any more
    if (sceneName) _sceneName = *sceneName;
    try {
        if (!_config.ShouldShowBanner(_sceneName) || AdmobInterstital::IsOpened) {
            if (_bannerView) _bannerView->Hide();
            _isVisible = false;
        } else if (!_isVisible) {
            if (_bannerView) _bannerView->Show();
            _isVisible = true;
        }
    } catch (const std::exception&) {
        // If the rule throws, the banner is hidden.
        if (_bannerView) _bannerView->Hide();
        _isVisible = false;
    }
}

void AdmobBanner::Cleanup() {
    retireView();
    _isVisible = false;
}

} // namespace wm
