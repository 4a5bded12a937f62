// The second network's banner over the shipped scenes' own panels, by remote switch: the menu's
// quit panel and the farm's unlock panel, and nowhere else outside the selector.

#include "core/settings/deployment_config.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/scripted_admob_sdk.h"
#include "platform/ads/scripted_nimbus_ads_sdk.h"
#include "shell/shipped_scene_fixture.h"

namespace wm::test {
namespace {

class ShippedPanelsBanner : public ShippedSceneFixture {
protected:
    ShippedPanelsBanner() {
        nimbus->bannerLoaded = true;
        AdNetworks::Install(std::make_shared<ScriptedAdmobSdk>(), nimbus);
        DeploymentConfig config = DeploymentConfig::Current();
        config.NimbusEnabled = true;
        DeploymentConfig::SetCurrent(config);
        GlobalSettings::UseNimbusAds = true;
    }
    bool bannerShown() { return AdOverlay::current()->bannerShown(); }

    std::shared_ptr<ScriptedNimbusAdsSdk> nimbus = std::make_shared<ScriptedNimbusAdsSdk>();
};

TEST_F(ShippedPanelsBanner, TheQuitPanelOfTheMenuCarriesTheBannerWhileItShows) {
    start("Menu");
    GlobalSettings::UseNimbusAds = true; // the stored value the start-up loaded was false
    GlobalSettings::BannerAdOnClosePanel = true;
    step(2);
    EXPECT_FALSE(bannerShown());
    pressBack(); // the menu's back key opens the quit panel
    step(2);
    ASSERT_TRUE(shows("Canvas/Quit"));
    EXPECT_TRUE(bannerShown());
    pressBack();
    step(2);
    EXPECT_FALSE(shows("Canvas/Quit"));
    EXPECT_FALSE(bannerShown());
}

TEST_F(ShippedPanelsBanner, TheUnlockPanelOfTheFarmCarriesTheBannerOnlyWithItsSwitch) {
    start("Menu");
    GlobalSettings::UseNimbusAds = true;
    GameManager::InScene()->LoadScene("GameScene1Farm");
    stepUntilLoaded();
    ASSERT_EQ(activeScene(), "GameScene1Farm");
    ASSERT_TRUE(object("BackMenu/LockButton/PanelUnlock"));
    object("BackMenu/LockButton/PanelUnlock")->setActive(true);
    step(2);
    EXPECT_FALSE(bannerShown()) << "switched off";
    GlobalSettings::BannerAdOnUnlockPanel = true;
    step(2);
    EXPECT_TRUE(bannerShown());
}

} // namespace
} // namespace wm::test
