#pragma once
// The first ad network's banner: where and how it shows, and the rule that allows it.

#include <functional>
#include <string>
#include <vector>

namespace wm::Ads {

enum class BannerSizeEnum : int { SmartBanner = 0, Banner = 1, MediumRectangle = 2 };

// Takes the scene name.
using BannerRule = std::function<bool(const std::string&)>;

struct AdmobBannerConfig {
    std::string AndroidBannerUnitId; // deployment configuration
    std::vector<std::string> AllowedScenesNames;
    bool PositionTop = true;
    BannerSizeEnum BannerSize = BannerSizeEnum::SmartBanner;
    BannerRule ShouldShowBanner = [](const std::string&) { return false; };
    bool Enabled = true;
};

} // namespace wm::Ads
