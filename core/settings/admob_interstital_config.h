#pragma once
// The first ad network's interstitial and the rule that allows it.

#include <functional>
#include <string>

namespace wm::Ads {

using InterstitalRule = std::function<bool()>;

struct AdmobInterstitalConfig {
    std::string AndroidInterstitalUnitId; // deployment configuration
    InterstitalRule ShouldShowInterstital = [] { return false; };
    bool Enabled = true;
};

} // namespace wm::Ads
