#pragma once
// Ad tests: the scripted networks installed in place of the offline ones, the deployment's ad
// identifiers set, and scenes (menu, selector, a game scene) that carry the ad services the way
// the game's scenes do. Navigation state, settings and the ad state start as in a fresh run
// (every Runtime puts the offline networks back).

#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/scripted_admob_sdk.h"
#include "platform/ads/scripted_nimbus_ads_sdk.h"
#include "services/ads/admob_banner.h"
#include "services/ads/admob_interstital.h"
#include "services/ads/admob_service.h"
#include "services/ads/nimbus_ads_interstital_service.h"
#include "shell/shell_fixture.h"

namespace wm::test {

class AdFixture : public ShellFixture {
protected:
    // The menu screens and panels the shell knows, and the ad services.
    static std::string scene(const char* extraObjects = "") {
        return std::string(R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Canvas", "children": [
        {"name": "Main"},
        {"name": "Quit", "active": false}]},
    {"name": "BackMenu", "children": [
        {"name": "LockButton", "children": [{"name": "PanelUnlock", "active": false}]}]},
    {"name": "AdServices", "components": [
        {"type": "AdmobService"}, {"type": "NimbusAdsInterstitalService"}]})") +
               extraObjects + "]}";
    }
    static constexpr const char* kController =
        R"(, {"name": "InterstitalAdController", "components": [{"type": "InterstitalAdController"}]})";

    AdFixture() {
        admob = std::make_shared<ScriptedAdmobSdk>();
        nimbus = std::make_shared<ScriptedNimbusAdsSdk>();
        AdNetworks::Install(admob, nimbus);
        DeploymentConfig config = DeploymentConfig::Current();
        config.AdmobBannerUnitId = "banner-unit";
        config.AdmobInterstitialUnitId = "interstitial-unit";
        config.AdmobTestDeviceIds = {"device-1", "device-2"};
        config.NimbusGameId = "nimbus-game";
        config.NimbusBannerPlacementId = "nimbus-banner";
        config.NimbusInterstitialPlacementId = "nimbus-interstitial";
        DeploymentConfig::SetCurrent(config);
        writeScene("Menu", scene());
        writeScene("SceneSelector", scene(kController));
        writeScene("GameScene1Farm", scene());
    }
    // Lets the second network show (a deployment's choice; off in the shipped one).
    void enableNimbusShows() {
        DeploymentConfig config = DeploymentConfig::Current();
        config.NimbusEnabled = true;
        DeploymentConfig::SetCurrent(config);
    }

    void startGameIn(const std::string& name) {
        startIn(name, name == "SceneSelector" ? scene(kController) : scene());
        step(2); // start-up callbacks arrive on the next frames
    }
    void stepUntilLoaded() {
        for (int i = 0; i < 60 && runtime().scenes().hasPendingLoad(); ++i)
            step();
        step(2);
    }

    AdmobInterstital& interstital() { return *AdmobService::AdmobInterstital(); }
    AdmobBanner& banner() { return *AdmobService::Banner(); }
    AdOverlay& overlay() { return *AdOverlay::current(); }
    NimbusAdsInterstitalService& nimbusService() {
        return *NimbusAdsInterstitalService::Instance();
    }

    std::shared_ptr<ScriptedAdmobSdk> admob;
    std::shared_ptr<ScriptedNimbusAdsSdk> nimbus;
};

} // namespace wm::test
