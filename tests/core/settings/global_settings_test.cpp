// The default ad rules, the ad configurations built from the deployment, and the remote values.

#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/panel_visibility.h"
#include "core/settings/wall_clock.h"
#include "harness/log_capture.h"
#include "platform/core/process_state.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

using namespace std::chrono_literals;

// The settings, the clock and the panel flags are static, so what one test sets would still be
// there for the next. gtest builds the fixture anew for each test, which is why the reset sits in
// the constructor.
class GlobalSettingsTest : public ::testing::Test {
protected:
    // No runtime here: the same reset a new Runtime makes, by hand.
    GlobalSettingsTest() {
        resetProcessState();
        // A standing clock makes the intervals exact, whatever time the test itself takes. At
        // 1000000 s, subtracting the longest interval used, one hour, still leaves a positive time
        // of 996400 s.
        WallClock::SetNowForTesting(WallClock::TimePoint{} + 1000000s);
        DeploymentConfig config;
        config.AdmobBannerUnitId = "banner-from-config";
        config.AdmobInterstitialUnitId = "interstitial-from-config";
        config.NimbusGameId = "game-from-config";
        // The ad configurations take their ids from the current deployment, so it must be in place
        // before a test asks for one.
        DeploymentConfig::SetCurrent(config);
    }
    // Members are built before the constructor body runs, so the capture already exists during the
    // reset and the set-up above.
    LogCapture log;
};

TEST_F(GlobalSettingsTest, NoInterstitialBeforeTheSetNumberOfStarts) {
    // The limit is inclusive: with 3, runs 1 and 2 are refused and run 3 is the first allowed. The
    // interval setting is left at its reset value of 0, so only the run count decides.
    GlobalSettings::InterstitialShowAfterRunCnt = 3;
    std::vector<bool> allowed;
    for (int run = 1; run <= 4; ++run) {
        GlobalSettings::RunCntValue = run;
        allowed.push_back(GlobalSettings::DefaultShowInterstitalRule());
    }
    EXPECT_EQ(allowed, (std::vector<bool>{false, false, true, true}));
}

struct Interval {
    std::chrono::milliseconds sinceLast;
    bool allowed;
    friend void PrintTo(const Interval& i, std::ostream* os) {
        *os << i.sinceLast.count() << " ms since the last";
    }
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second Test base; this way the reset above still runs for each interval.
class InterstitialIntervalTest : public GlobalSettingsTest,
                                 public ::testing::WithParamInterface<Interval> {};

TEST_P(InterstitialIntervalTest, NoInterstitialSoonerThanTheIntervalAfterTheLastOne) {
    GlobalSettings::InterstitalShowFrequencyInSec = 120;
    // The last showing is placed relative to the standing clock, so the elapsed time equals the
    // parameter exactly. 119500 ms must be refused, which shows that the time is not rounded up to
    // 120 s; exactly 120 s is allowed.
    GlobalSettings::InterstitialLastShowDate = WallClock::Now() - GetParam().sinceLast;
    EXPECT_EQ(GlobalSettings::DefaultShowInterstitalRule(), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Times, InterstitialIntervalTest,
                         ::testing::Values(Interval{0ms, false}, Interval{60s, false},
                                           Interval{119500ms, false}, Interval{120s, true},
                                           Interval{1h, true}));

TEST_F(GlobalSettingsTest, AnInterstitialIsAllowedWhenNoneWasShownYet) {
    // The same interval refuses a showing 0 ms after the last one. Here the reset left no last
    // date, so there is nothing to count from and the rule must not treat that as "just now".
    GlobalSettings::InterstitalShowFrequencyInSec = 120;
    EXPECT_TRUE(GlobalSettings::DefaultShowInterstitalRule());
}

// The rows below fill these members by position, and eight of them are bools in a row: swapping
// two members or two columns still compiles and quietly changes what a case means. Keep the order
// here, in the table and in its heading the same.
struct BannerCase {
    const char* name;
    const char* scene;
    bool isAdmob;
    bool useNimbus;
    bool admobEnabled;
    bool onClosePanel;
    bool quitVisible;
    bool onUnlockPanel;
    bool unlockVisible;
    bool expected;
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }
};

class BannerRuleTest : public GlobalSettingsTest,
                       public ::testing::WithParamInterface<BannerCase> {};

// The cases expect the asking network to be the selected one: UseNimbusAds refuses Admob when true
// and Nimbus when false. Admob needs its own switch as well. Then the place must fit: the selector
// scene, or a panel that is both allowed and visible. "QuitPanelHidden" has the quit panel allowed
// but not visible, so on "Menu" it gives false.
TEST_P(BannerRuleTest, FollowsTheNetworkTheSceneAndThePanels) {
    const auto& c = GetParam();
    // Each flag is written in each case, so none of the rows leans on a default value.
    GlobalSettings::UseNimbusAds = c.useNimbus;
    GlobalSettings::BannerAdmobEnable = c.admobEnabled;
    GlobalSettings::BannerAdOnClosePanel = c.onClosePanel;
    GlobalSettings::BannerAdOnUnlockPanel = c.onUnlockPanel;
    PanelVisibility::IsQuitScreenVisible = c.quitVisible;
    PanelVisibility::IsUnlockedPanelVisible = c.unlockVisible;
    EXPECT_EQ(GlobalSettings::DefaultShowBannerRule(c.scene, c.isAdmob), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BannerRuleTest, ::testing::Values(
    //         name                         scene            admob  nimbus enable close  quit   unlock shown  expected
    BannerCase{"NimbusOnTheSelector",       "SceneSelector", false, true,  false, false, false, false, false, true},
    BannerCase{"NimbusNotSelected",         "SceneSelector", false, false, false, false, false, false, false, false},
    BannerCase{"NimbusInAGameScene",        "GameSceneFarm", false, true,  false, false, false, false, false, false},
    BannerCase{"NimbusOverTheQuitPanel",    "Menu",          false, true,  false, true,  true,  false, false, true},
    BannerCase{"QuitPanelHidden",           "Menu",          false, true,  false, true,  false, false, false, false},
    BannerCase{"QuitPanelNotAllowed",       "Menu",          false, true,  false, false, true,  false, false, false},
    BannerCase{"NimbusOverTheUnlockPanel",  "GameSceneFarm", false, true,  false, false, false, true,  true,  true},
    BannerCase{"UnlockPanelHidden",         "GameSceneFarm", false, true,  false, false, false, true,  false, false},
    BannerCase{"AdmobOnTheSelector",        "SceneSelector", true,  false, true,  false, false, false, false, true},
    BannerCase{"AdmobSwitchedOff",          "SceneSelector", true,  false, false, false, false, false, false, false},
    BannerCase{"AdmobWhileNimbusIsUsed",    "SceneSelector", true,  true,  true,  false, false, false, false, false},
    BannerCase{"AdmobOverTheQuitPanel",     "Menu",          true,  false, true,  true,  true,  false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GlobalSettingsTest, AdConfigurationsTakeTheirIdentifiersFromTheDeployment) {
    // The fixture's deployment sets three identifiers and nothing else, so the scene list, the
    // position and the size checked here are the settings' own values.
    const auto& banner = GlobalSettings::AdmobBannerConfig();
    EXPECT_EQ(banner.AndroidBannerUnitId, "banner-from-config");
    EXPECT_EQ(banner.AllowedScenesNames, std::vector<std::string>{"SceneSelector"});
    EXPECT_TRUE(banner.PositionTop);
    EXPECT_TRUE(banner.Enabled);
    EXPECT_EQ(banner.BannerSize, Ads::BannerSizeEnum::SmartBanner);
    EXPECT_EQ(GlobalSettings::AdmobInterstitalConfig().AndroidInterstitalUnitId,
              "interstitial-from-config");
    EXPECT_TRUE(GlobalSettings::AdmobInterstitalConfig().Enabled);
    const auto& nimbus = GlobalSettings::NimbusAdsConfig();
    EXPECT_EQ(nimbus.GameId, "game-from-config");
    // The fixture leaves NimbusEnabled untouched and this configuration comes out disabled, while
    // the Admob ones are enabled under the same deployment.
    EXPECT_FALSE(nimbus.Enabled);
    EXPECT_TRUE(nimbus.BannerPositionTop);
}

TEST_F(GlobalSettingsTest, TheFirstNetworksBannerRuleWantsItSelectedAndAnAllowedScene) {
    // Held by reference and called again after UseNimbusAds changes: the rule must read the
    // setting at each call, not keep the value from when the configuration was built.
    auto& rule = GlobalSettings::AdmobBannerConfig().ShouldShowBanner;
    EXPECT_TRUE(rule("SceneSelector"));
    EXPECT_FALSE(rule("Menu"));
    GlobalSettings::UseNimbusAds = true;
    EXPECT_FALSE(rule("SceneSelector"));
}

TEST_F(GlobalSettingsTest, TheConfigurationsRulesAreTheDefaultRules) {
    // Both networks' interstitial rules depend on the one run count: with a limit of 2, run 1
    // refuses both and run 2 allows both. A rule copied for one network and changed there would
    // break the pairing.
    auto& admob = GlobalSettings::AdmobInterstitalConfig().ShouldShowInterstital;
    auto& nimbus = GlobalSettings::NimbusAdsConfig().ShouldShowInterstital;
    auto& nimbusBanner = GlobalSettings::NimbusAdsConfig().ShouldShowBanner;
    GlobalSettings::RunCntValue = 1;
    GlobalSettings::InterstitialShowAfterRunCnt = 2;
    EXPECT_FALSE(admob());
    EXPECT_FALSE(nimbus());
    GlobalSettings::RunCntValue = 2;
    EXPECT_TRUE(admob());
    EXPECT_TRUE(nimbus());
    // The Nimbus banner rule needs its network selected first; after that only the scene differs
    // between the two calls below.
    GlobalSettings::UseNimbusAds = true;
    EXPECT_TRUE(nimbusBanner("SceneSelector"));
    EXPECT_FALSE(nimbusBanner("GameSceneFarm"));
}

TEST_F(GlobalSettingsTest, RemoteValuesChangeOnlyKnownSettingsAndReportAChange) {
    // Values arrive as text and are compared after reading: "false" and "0" match what the reset
    // left, so the call must report no change.
    EXPECT_FALSE(GlobalSettings::SetRemoteConfigValues(
        {{"UseNimbusAds", "false"}, {"InterstitalShowFrequencyInSec", "0"}}))
        << "the same values change nothing";
    // An unknown key does not spoil the batch: the two known settings beside it are still applied
    // and the change is reported.
    EXPECT_TRUE(GlobalSettings::SetRemoteConfigValues(
        {{"UseNimbusAds", "true"}, {"InterstitalShowFrequencyInSec", "90"}, {"Unknown", "1"}}));
    EXPECT_TRUE(GlobalSettings::UseNimbusAds);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 90);
    // Text that is not a number leaves the setting at 0 and does not count as a change.
    EXPECT_FALSE(GlobalSettings::SetRemoteConfigValues({{"ShowInAppReviewOnQuitRunCnt", "soon"}}));
    EXPECT_EQ(GlobalSettings::ShowInAppReviewOnQuitRunCnt, 0);
    // The capture has run since the fixture was built, so this is the total over all three calls.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace wm::test
