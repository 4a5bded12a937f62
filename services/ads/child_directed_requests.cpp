/*
 * Copies the deployment's ad audience settings into a fresh request configuration on each call;
 * AdmobService and both Nimbus services hand it to their SDKs before loading ads.
 */
#include "services/ads/child_directed_requests.h"

#include "core/settings/deployment_config.h"

namespace wm {

AdRequestConfiguration ChildDirectedRequests::Configuration() {
    const auto& d = DeploymentConfig::Current();
    AdRequestConfiguration c;
    c.TestDeviceIds = d.AdmobTestDeviceIds;
    c.TagForChildDirectedTreatment = d.AdRequestChildDirected;
    c.TagForUnderAgeOfConsent = d.AdRequestUnderAgeOfConsent;
    c.MaxAdContentRating = d.AdRequestMaxContentRating;
    c.UseDeviceIdentifiers = d.AdRequestDeviceIdentifiers;
    return c;
}

} // namespace wm
