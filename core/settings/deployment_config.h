#pragma once
// What differs between deployments of the same build: ad identifiers, the test devices, the
// external pages and the version text. Read from config/deployment.json among the game's
// resources; nothing of it lives in code.

#include <filesystem>
#include <string>
#include <vector>

namespace wm {

struct DeploymentConfig {
    std::string ApplicationVersion;

    std::string AdmobBannerUnitId;
    std::string AdmobInterstitialUnitId;
    std::vector<std::string> AdmobTestDeviceIds;

    std::string NimbusGameId;
    std::string NimbusBannerPlacementId;
    std::string NimbusInterstitialPlacementId;
    bool NimbusEnabled = false;

    // Every ad request is made for a young child: treated as child-directed and under the age
    // of consent, capped at the lowest content rating, and without device identifiers. A file
    // that leaves a field out gets these values.
    bool AdRequestChildDirected = true;
    bool AdRequestUnderAgeOfConsent = true;
    std::string AdRequestMaxContentRating = "G";
    bool AdRequestDeviceIdentifiers = false;

    // Where the remote configuration document is fetched from (https only); empty: nowhere.
    std::string RemoteConfigUrl;
    int RemoteConfigTimeoutMs = 10000;

    // Only https and mailto addresses get this far; others are dropped by the loader.
    std::string PrivacyPolicyUrl;
    std::string MakerStorePageUrl;
    std::string AppStoreDetailsPageUrl;
    std::string SupportMailUrl;
    // The store pages of the maker's other games that the menu's buttons may open; https only.
    std::vector<std::string> OtherGamePageUrls;

    // Loaded from the resources on first use; a missing or broken file gives empty values.
    static const DeploymentConfig& Current();
    static void SetCurrent(DeploymentConfig config);
    // Forgets the loaded configuration, so the next Current() reads the file again.
    static void Reset();

    // Where Current() reads from.
    static std::filesystem::path DefaultFile();
};

} // namespace wm
