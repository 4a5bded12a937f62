#pragma once
// Which ad network the game uses: the second when the stored or remote switch says so.

#include "services/ads/ad_manager_enum.h"

namespace wm {

class AdTypeSelector {
public:
    static AdManagerEnum SelectAdType();
};

} // namespace wm
