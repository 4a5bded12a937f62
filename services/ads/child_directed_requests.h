#pragma once
// The audience every ad request names, from the deployment configuration: a young child,
// the lowest content rating, no device identifiers, and the test devices.

#include "platform/ads/ad_request_configuration.h"

namespace wm {

class ChildDirectedRequests {
public:
    static AdRequestConfiguration Configuration();
    static AdRequest NewRequest() { return AdRequest{Configuration()}; }
};

} // namespace wm
