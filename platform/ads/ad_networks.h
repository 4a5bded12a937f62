#pragma once
// The ad network SDKs the game talks to. Until something else is installed these are the
// offline ones, which initialise and answer every load with "no fill", so the game's retries
// and log lines run as shipped. Tests install the scripted ones.

#include "platform/ads/admob_sdk.h"
#include "platform/ads/nimbus_ads_sdk.h"

#include <memory>

namespace wm {

class AdNetworks {
public:
    static AdmobSdk& Admob();
    static NimbusAdsSdk& Nimbus();
    static void Install(std::shared_ptr<AdmobSdk> admob, std::shared_ptr<NimbusAdsSdk> nimbus);
    static void InstallOffline();

    // Runs `job` on the main thread at the frame's wait phase, as a network raises its events;
    // dropped when no game is running.
    static void Raise(std::function<void()> job);
};

} // namespace wm
