#pragma once
// The second ad network's SDK as the game uses it: initialisation with a listener, loading and
// showing placements with listeners, and a banner that is placed, shown and hidden. Listeners
// are held weakly: one that is gone is simply not called.

#include "platform/ads/ad_request_configuration.h"

#include <memory>
#include <string>

namespace wm {

class NimbusInitializationListener {
public:
    virtual ~NimbusInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class NimbusLoadListener {
public:
    virtual ~NimbusLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, const std::string& error,
                                  const std::string& message) = 0;
};

class NimbusShowListener {
public:
    virtual ~NimbusShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId) = 0;
};

enum class NimbusBannerPosition { TopCenter, BottomCenter };

class NimbusAdsSdk {
public:
    virtual ~NimbusAdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            const AdRequestConfiguration& audience,
                            std::weak_ptr<NimbusInitializationListener> listener) = 0;
    virtual void Load(const std::string& placementId,
                      std::weak_ptr<NimbusLoadListener> listener) = 0;
    virtual void Show(const std::string& placementId,
                      std::weak_ptr<NimbusShowListener> listener) = 0;
    virtual void BannerSetPosition(NimbusBannerPosition position) = 0;
    virtual void BannerShow(const std::string& placementId) = 0;
    virtual void BannerHide() = 0; // hides without destroying
    virtual bool BannerIsLoaded() const = 0;
};

} // namespace wm
