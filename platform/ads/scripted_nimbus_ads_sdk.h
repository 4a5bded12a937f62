#pragma once
// A second network that tests drive: initialisation and loads succeed, fail or wait as
// scripted; a shown placement is a plain full-screen card (AdOverlay) until the test completes
// or fails it; the banner shows as a strip once it is scripted as loaded.

#include "platform/ads/nimbus_ads_sdk.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace wm {

// Make it with std::make_shared.
class ScriptedNimbusAdsSdk : public NimbusAdsSdk,
                             public std::enable_shared_from_this<ScriptedNimbusAdsSdk> {
public:
    enum class Fill { Ad, NoFill, Wait };

    // The script.
    bool initializationFails = false;
    Fill fill = Fill::Ad;
    bool bannerLoaded = false;

    // What the game asked.
    int initializeCalls = 0, bannerShows = 0, bannerHides = 0;
    std::string gameId;
    bool testMode = true;
    AdRequestConfiguration audience;
    std::vector<std::string> loads, shows;
    std::optional<NimbusBannerPosition> bannerPosition;
    bool bannerVisible = false;

    // On the card shown now, on whichever frame the test chooses.
    void click();
    void complete();
    void failShow(const std::string& error, const std::string& message);
    bool cardShown() const { return showing_.has_value(); }
    // A load left waiting ends now.
    void completeLoad(bool filled);

    void Initialize(const std::string& gameId, bool testMode,
                    const AdRequestConfiguration& audience,
                    std::weak_ptr<NimbusInitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<NimbusLoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<NimbusShowListener> listener) override;
    void BannerSetPosition(NimbusBannerPosition position) override { bannerPosition = position; }
    void BannerShow(const std::string& placementId) override;
    void BannerHide() override;
    bool BannerIsLoaded() const override { return bannerLoaded; }

private:
    void finishLoad(const std::string& placementId, std::weak_ptr<NimbusLoadListener> listener,
                    bool filled);
    void endCard();

    std::set<std::string> loaded_;
    std::optional<std::string> showing_;
    std::weak_ptr<NimbusShowListener> showListener_;
    std::optional<std::pair<std::string, std::weak_ptr<NimbusLoadListener>>> waiting_;
};

} // namespace wm
