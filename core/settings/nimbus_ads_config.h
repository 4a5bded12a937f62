#pragma once
// The second ad network: its game identifier and the rules for its banner and interstitial.

#include "core/settings/admob_banner_config.h"
#include "core/settings/admob_interstital_config.h"

#include <string>

namespace wm::Ads {

struct NimbusAdsConfig {
    std::string GameId; // deployment configuration
    BannerRule ShouldShowBanner = [](const std::string&) { return false; };
    // Nothing in the game sets it; a deployment that wants the second network's ads shown does.
    bool Enabled = false;
    InterstitalRule ShouldShowInterstital = [] { return false; };
    bool BannerPositionTop = true;
};

} // namespace wm::Ads
