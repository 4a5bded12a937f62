#include "core/settings/remote_value_limits.h"

namespace wm {

std::optional<RemoteValueLimits::Range> RemoteValueLimits::For(std::string_view settingName) {
    // A day between interstitials is already "almost never"; start counts stop at 50 anyway.
    if (settingName == "InterstitalShowFrequencyInSec") return Range{0, 86400};
    if (settingName == "InterstitialShowAfterRunCnt") return Range{0, 1000};
    if (settingName == "ShowInAppReviewOnQuitRunCnt") return Range{0, 1000};
    return std::nullopt;
}

} // namespace wm
