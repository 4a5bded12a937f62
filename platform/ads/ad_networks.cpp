/*
 * Holds the one current SDK of each network, which callers fetch through Admob and Nimbus.
 * Installing replaces it in place, so a reference kept from before may outlive its SDK.
 */
#include "platform/ads/ad_networks.h"

#include "platform/ads/offline_admob_sdk.h"
#include "platform/ads/offline_nimbus_ads_sdk.h"
#include "platform/runtime/process_state.h"
#include "platform/runtime/runtime.h"

namespace wm {
namespace {
struct Installed {
    std::shared_ptr<AdmobSdk> admob = std::make_shared<OfflineAdmobSdk>();
    std::shared_ptr<NimbusAdsSdk> nimbus = std::make_shared<OfflineNimbusAdsSdk>();
};
Installed& installed() {
    static Installed networks;
    return networks;
}
} // namespace

AdmobSdk& AdNetworks::Admob() {
    return *installed().admob;
}
NimbusAdsSdk& AdNetworks::Nimbus() {
    return *installed().nimbus;
}

void AdNetworks::Install(std::shared_ptr<AdmobSdk> admob, std::shared_ptr<NimbusAdsSdk> nimbus) {
    // A null argument leaves that network's SDK as it is, so one can be replaced without the
    // other.
    if (admob) installed().admob = std::move(admob);
    if (nimbus) installed().nimbus = std::move(nimbus);
}

// Both SDKs are created anew, so no state of the earlier ones carries over.
void AdNetworks::InstallOffline() {
    installed() = Installed{};
}

void AdNetworks::Raise(std::function<void()> job) {
    if (auto* rt = Runtime::tryCurrent()) rt->mainThread().post(std::move(job));
}

WM_PROCESS_STATE_RESET(AdNetworks, [] { AdNetworks::InstallOffline(); })

} // namespace wm
