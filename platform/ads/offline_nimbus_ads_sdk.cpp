/*
 * Each call that takes a listener is answered by one queued event: initialisation completes, a
 * load fails with NO_FILL and a show fails with NOT_READY. The listener is captured weakly and
 * locked only when the event runs.
 */
#include "platform/ads/offline_nimbus_ads_sdk.h"

#include "platform/ads/ad_networks.h"

namespace wm {

void OfflineNimbusAdsSdk::Initialize(const std::string&, bool, const AdRequestConfiguration&,
                                     std::weak_ptr<NimbusInitializationListener> listener) {
    AdNetworks::Raise([listener] {
        if (auto l = listener.lock()) l->OnInitializationComplete();
    });
}

void OfflineNimbusAdsSdk::Load(const std::string& placementId,
                               std::weak_ptr<NimbusLoadListener> listener) {
    // The id is copied into the lambda because the caller's string may be gone by then.
    AdNetworks::Raise([placementId, listener] {
        if (auto l = listener.lock()) l->OnAdFailedToLoad(placementId, "NO_FILL", "No fill");
    });
}

void OfflineNimbusAdsSdk::Show(const std::string& placementId,
                               std::weak_ptr<NimbusShowListener> listener) {
    AdNetworks::Raise([placementId, listener] {
        if (auto l = listener.lock()) l->OnShowFailure(placementId, "NOT_READY", "Nothing loaded");
    });
}

} // namespace wm
