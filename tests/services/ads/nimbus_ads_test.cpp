// The second ad network through the scripted SDK: its start-up through the one-at-a-time
// queue, four load attempts at most, every show check and callback with its log text, the
// banner over the selector and, by remote switch, over the quit and unlock panels; its twin.

#include "core/settings/access_keys.h"
#include "core/settings/user_preferences.h"
#include "core/settings/wall_clock.h"
#include "platform/storage/preferences.h"
#include "services/ads/ad_fixture.h"
#include "services/ads/nimbus_ads_banner_service.h"

namespace wm::test {
namespace {

using Fill = ScriptedNimbusAdsSdk::Fill;

// Two separate switches matter here. UseNimbusAds, turned on in the constructor, lets the service
// start the SDK and load; enableNimbusShows() sets the deployment's own switch, without which
// shows and banners are refused as disabled. The base constructor has already run by then, so a
// test that wants another value sets it before startGameIn.
class NimbusAdsTest : public AdFixture {
protected:
    NimbusAdsTest() { GlobalSettings::UseNimbusAds = true; }
    std::size_t lines(const std::string& text) { return log.countContaining(text); }
    // Sends the request the way the game does, through the aggregator. The services of both
    // networks can hear it, and each has to pick out its own by the network value.
    void publish(Events::AdManagerEnum network) {
        Events::EventAggregator::Instance().PublishEvent(Events::ShowInterstitialAd(network));
    }
};

TEST_F(NimbusAdsTest, WithTheSwitchOffTheServiceNeverStartsTheSdk) {
    GlobalSettings::UseNimbusAds = false;
    startGameIn("Menu");
    EXPECT_EQ(nimbus->initializeCalls, 0);
    // The service still listens although the SDK was not started: it logs why it refuses instead
    // of ignoring the message.
    publish(Events::AdManagerEnum::NimbusAds);
    EXPECT_EQ(lines("Interstital ad show: UseNimbusAds = false"), 1u);
}

TEST_F(NimbusAdsTest, TheSwitchStoredByThePreviousRunDecidesEvenThoughItLoadsAfterTheServiceWakes) {
    TempFolder prefs;
    Preferences::setFolder(prefs.path());
    // Plays the previous run: the switch is stored as true and flushed, and the flush is asserted
    // because the rest of the test depends on the stored value.
    AccessKeys::SaveAccessKey("GlobalSettings.UseNimbusAds",
                              std::string_view(AccessKeys::ToText(true)));
    ASSERT_TRUE(AccessKeys::Flush());
    Preferences::setFolder(prefs.path()); // a new process reads it back
    // Clears the mark that preferences were already loaded, so the component in the scene reads
    // them again.
    UserPreferences::ResetInitialized();
    // With the value in memory false, the true expected below can come only from storage.
    GlobalSettings::UseNimbusAds = false;
    // The UserPreferences object is appended after AdServices, so the ad service wakes while the
    // switch is still false. The start must therefore not be decided at that moment.
    startIn("Menu",
            scene(R"(, {"name": "UserPreferences", "components": [{"type": "UserPreferences"}]})"));
    step(2);
    EXPECT_TRUE(GlobalSettings::UseNimbusAds);
    EXPECT_EQ(nimbus->initializeCalls, 1);
    UserPreferences::ResetInitialized();
    // Moves the preferences off this folder before prefs goes out of scope and removes it.
    Preferences::setFolder(std::nullopt);
}

TEST_F(NimbusAdsTest, StartsWithItsGameIdForAYoungChildOutOfTestModeAndLoadsAnInterstitial) {
    startGameIn("Menu");
    EXPECT_EQ(nimbus->initializeCalls, 1);
    EXPECT_EQ(nimbus->gameId, "nimbus-game");
    EXPECT_FALSE(nimbus->testMode);
    EXPECT_TRUE(nimbus->audience.TagForChildDirectedTreatment);
    EXPECT_EQ(nimbus->audience.MaxAdContentRating, "G");
    EXPECT_FALSE(nimbus->audience.UseDeviceIdentifiers);
    EXPECT_EQ(lines("Nimbus Ads initialization complete."), 1u);
    EXPECT_EQ(lines("Loading Ad: nimbus-interstitial"), 1u);
    EXPECT_EQ(lines("Nimbus Ads; Ad nimbus-interstitial loaded"), 1u);
    EXPECT_TRUE(nimbusService().interstitialLoaded());
    // A successful load leaves the try count at zero, so the next load has its full number of
    // tries.
    EXPECT_EQ(nimbusService().loadTry(), 0);
}

TEST_F(NimbusAdsTest, AFailedInitialisationIsLoggedWithItsErrorAndNothingLoads) {
    nimbus->initializationFails = true;
    startGameIn("Menu");
    EXPECT_EQ(lines("Nimbus Ads initialization Failed: INTERNAL_ERROR; scripted failure"), 1u);
    // Loading has to wait for a successful initialisation. An empty list shows that no load was
    // even attempted.
    EXPECT_TRUE(nimbus->loads.empty());
}

TEST_F(NimbusAdsTest, LoadsAreTriedFourTimesInARowAtMostEachLogged) {
    nimbus->fill = Fill::NoFill;
    startGameIn("Menu");
    // The first load and three retries make four, one more than the first network allows. Ten
    // frames leave room for a fifth to show up.
    step(10);
    EXPECT_EQ(nimbus->loads.size(), 4u);
    EXPECT_EQ(lines("Error loading Ad Unit: nimbus-interstitial - NO_FILL - No fill"), 4u);
}

TEST_F(NimbusAdsTest, EveryShowIsRefusedAtTheDisabledCheckWhileTheDeploymentKeepsItOff) {
    startGameIn("Menu");
    publish(Events::AdManagerEnum::NimbusAds);
    EXPECT_EQ(lines("Interstital ad: ShowInterstitialAd (NimbusAds) event"), 1u);
    EXPECT_EQ(lines("Interstital ad show: disabled"), 1u);
    // The service has started and its ad is loaded, but the refusal comes before the SDK is asked
    // to show anything.
    EXPECT_TRUE(nimbus->shows.empty());
}

TEST_F(NimbusAdsTest, AnEnabledShowRunsItsCallbacksAndLoadsTheNextAd) {
    enableNimbusShows();
    startGameIn("Menu");
    // Stops the clock so that the stored show date can be compared for equality after the step.
    WallClock::SetNowForTesting(WallClock::Now());
    publish(Events::AdManagerEnum::Admob); // not for this network
    EXPECT_TRUE(nimbus->shows.empty());
    publish(Events::AdManagerEnum::NimbusAds);
    EXPECT_EQ(lines("Showing Ad: nimbus-interstitial"), 1u);
    // "Showing Ad" is logged with the request itself, while "Ad shown!" comes from the SDK's start
    // callback a frame later.
    step();
    EXPECT_EQ(lines("Ad shown! nimbus-interstitial"), 1u);
    // Compares the optional directly: an empty date is unequal to any time, so a missing one fails
    // here without being dereferenced.
    EXPECT_EQ(GlobalSettings::InterstitialLastShowDate, WallClock::Now());
    EXPECT_TRUE(overlay().cardShown());
    nimbus->click();
    EXPECT_EQ(lines("Ad has been clicked; nimbus-interstitial"), 1u);
    nimbus->complete();
    EXPECT_EQ(lines("Ad has closed"), 1u);
    EXPECT_FALSE(overlay().cardShown());
    // The start-up load plus the one made when the ad closed.
    EXPECT_EQ(nimbus->loads.size(), 2u);
    WallClock::SetNowForTesting(std::nullopt);
}

TEST_F(NimbusAdsTest, AShowFailureIsLoggedAndLoadsAgain) {
    enableNimbusShows();
    startGameIn("Menu");
    publish(Events::AdManagerEnum::NimbusAds);
    // Lets the show begin, so the failure reaches an ad that is already running. It must lead to a
    // second load just as a normal close does.
    step();
    nimbus->failShow("VIDEO_PLAYER_ERROR", "no codec");
    EXPECT_EQ(lines("Error showing Ad Unit nimbus-interstitial: VIDEO_PLAYER_ERROR - no codec"),
              1u);
    EXPECT_EQ(nimbus->loads.size(), 2u);
}

TEST_F(NimbusAdsTest, ShowChecksRefuseInTheirOrder) {
    enableNimbusShows();
    // The ad stays unloaded throughout. When the run count then forbids a show as well, the text
    // changes to "should not show", so that check comes before the loaded check.
    nimbus->fill = Fill::Wait;
    startGameIn("Menu");
    nimbusService().ShowInterstitialAd();
    EXPECT_EQ(lines("Interstital ad show: cannot show, not loaded"), 1u);
    GlobalSettings::InterstitialShowAfterRunCnt = 3;
    nimbusService().ShowInterstitialAd();
    EXPECT_EQ(lines("Interstital ad show: should not show"), 1u);
}

// ---- banner

struct PanelCase {
    const char* name;
    const char* scene;
    const char* panel; // made visible, or null
    // The first switch governs the quit panel, the second the unlock panel.
    bool onClosePanel, onUnlockPanel;
    bool shown;
};
class NimbusBanner : public NimbusAdsTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(NimbusBanner, ShowsInTheSelectorAndOverThePanelsTheRemoteSwitchesAllow) {
    const auto& c = GetParam();
    enableNimbusShows();
    // With a banner ready to draw, the service's own state and the overlay must agree in every
    // row.
    nimbus->bannerLoaded = true;
    GlobalSettings::BannerAdOnClosePanel = c.onClosePanel;
    GlobalSettings::BannerAdOnUnlockPanel = c.onUnlockPanel;
    startGameIn(c.scene);
    // The panel opens after the start, as it would in play, so the service has to notice it during
    // the following frames.
    if (c.panel) object(c.panel)->setActive(true);
    step(3);
    EXPECT_EQ(nimbusService().bannerVisible(), c.shown);
    EXPECT_EQ(overlay().bannerShown(), c.shown);
    if (c.shown) EXPECT_EQ(nimbus->bannerPosition, NimbusBannerPosition::TopCenter);
}

// Selector shows with both switches off and MenuAlone stays hidden with both on, so a switch
// matters only together with its panel. Both switched-off rows leave the other panel's switch on,
// which would expose the two being mixed up.
INSTANTIATE_TEST_SUITE_P(
    Panels, NimbusBanner,
    ::testing::Values(PanelCase{"Selector", "SceneSelector", nullptr, false, false, true},
                      PanelCase{"MenuAlone", "Menu", nullptr, true, true, false},
                      PanelCase{"QuitPanelSwitchedOn", "Menu", "Canvas/Quit", true, false, true},
                      PanelCase{"QuitPanelSwitchedOff", "Menu", "Canvas/Quit", false, true, false},
                      PanelCase{"UnlockPanelSwitchedOn", "GameScene1Farm",
                                "BackMenu/LockButton/PanelUnlock", false, true, true},
                      PanelCase{"UnlockPanelSwitchedOff", "GameScene1Farm",
                                "BackMenu/LockButton/PanelUnlock", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NimbusAdsTest, TheBannerGoesWhenThePanelCloses) {
    enableNimbusShows();
    nimbus->bannerLoaded = true;
    GlobalSettings::BannerAdOnClosePanel = true;
    startGameIn("Menu");
    object("Canvas/Quit")->setActive(true);
    step(2);
    ASSERT_TRUE(overlay().bannerShown());
    // No scene loads here, so the banner can go only because the service keeps watching the panel
    // after showing it.
    object("Canvas/Quit")->setActive(false);
    step(2);
    EXPECT_FALSE(overlay().bannerShown());
    EXPECT_FALSE(nimbusService().bannerVisible());
}

TEST_F(NimbusAdsTest, ADisabledBannerSaysSoOnceNotEveryFrame) {
    startGameIn("SceneSelector");
    // The selector asks for a banner throughout these frames. Without a guard against repeats the
    // refusal would fill the log.
    step(30);
    EXPECT_EQ(lines("Banner ad show: disabled"), 1u);
    EXPECT_FALSE(overlay().bannerShown());
}

TEST_F(NimbusAdsTest, ABannerNotLoadedYetIsStillPlacedAndSaysSo) {
    enableNimbusShows();
    startGameIn("SceneSelector");
    EXPECT_EQ(lines("Banner ad show: not loaded"), 1u);
    // The SDK is asked to show exactly once even though nothing is loaded. Asking again on later
    // frames would raise this count.
    EXPECT_EQ(nimbus->bannerShows, 1);
    EXPECT_FALSE(overlay().bannerShown()) << "nothing to draw yet";
}

// ---- the twin

TEST_F(NimbusAdsTest, TheTwinStartsWithoutTheSwitchAndAnswersItsOwnMessage) {
    // The twin does not consult this switch: it still initialises the SDK once. The deployment's
    // switch is needed for the show further down.
    GlobalSettings::UseNimbusAds = false;
    enableNimbusShows();
    // The scene holds the twin alone, so the SDK calls and log lines counted below cannot come
    // from the other Nimbus service, whose message text contains the same words.
    startIn(
        "Menu",
        R"({"objects": [{"name": "Twin", "components": [{"type": "NimbusAdsBannerService"}]}]})");
    step(2);
    auto* twin = NimbusAdsBannerService::Instance();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(nimbus->initializeCalls, 1);
    EXPECT_TRUE(twin->adLoaded());
    publish(Events::AdManagerEnum::NimbusAds);
    EXPECT_EQ(lines("ShowInterstitialAd (NimbusAds) event"), 1u);
    EXPECT_EQ(lines("Showing Ad: nimbus-interstitial"), 1u);
    step();
    EXPECT_EQ(lines("Ad shown! nimbus-interstitial"), 1u);
    nimbus->complete();
    // Completing the ad makes the twin load again: one load at the start and one now.
    EXPECT_EQ(nimbus->loads.size(), 2u);
}

TEST_F(NimbusAdsTest, TheTwinStopsLoadingAfterFourFailures) {
    nimbus->fill = Fill::NoFill;
    startIn(
        "Menu",
        R"({"objects": [{"name": "Twin", "components": [{"type": "NimbusAdsBannerService"}]}]})");
    step(10);
    EXPECT_EQ(nimbus->loads.size(), 4u);
    // The deployment's switch was left off and no ad is loaded either. The text is "disabled", so
    // the twin tests the switch first.
    NimbusAdsBannerService::Instance()->ShowAd();
    EXPECT_EQ(lines("Interstital ad show: disabled"), 1u);
}

} // namespace
} // namespace wm::test
