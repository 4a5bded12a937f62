// The scene selector's interstitial request: one when the child comes back from a game scene
// and the remote switch allows it, from the network in use; none from the menu.

#include "services/ads/ad_fixture.h"

namespace wm::test {
namespace {

// One row: the scene the child comes from, the two remote settings, and the exact list of requests
// expected once the selector has loaded. An empty list means that no ad may be asked for.
struct TriggerCase {
    const char* name;
    const char* from;
    bool switchOn;
    bool useNimbus;
    std::vector<Events::AdManagerEnum> requests;
};

class SelectorTrigger : public AdFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(SelectorTrigger, AsksForAnInterstitialOnlyWhenComingBackFromAGameScene) {
    const auto& c = GetParam();
    GlobalSettings::InterstitialShowAdOnSceneSelector = c.switchOn;
    GlobalSettings::UseNimbusAds = c.useNimbus;
    startGameIn(c.from);
    // Called for its effect, with the result dropped: messages published during the start must not
    // count as requests from the selector.
    messages();
    manager()->OpenSceneSelector();
    stepUntilLoaded();
    ASSERT_EQ(activeScene(), "SceneSelector");
    std::vector<Events::AdManagerEnum> got;
    for (auto& m : messages().of<Events::ShowInterstitialAd>())
        got.push_back(m.AdManager);
    // Compares the full list, so a repeated request or one for the wrong network fails too.
    EXPECT_EQ(got, c.requests);
}

// The last two rows each change one condition of the first, the starting scene or the switch, so
// each is shown to stop the request by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectorTrigger,
    ::testing::Values(
        TriggerCase{
            "FromAGameScene", "GameScene1Farm", true, false, {Events::AdManagerEnum::Admob}},
        TriggerCase{"FromAGameSceneWithTheSecondNetwork",
                    "GameScene1Farm",
                    true,
                    true,
                    {Events::AdManagerEnum::NimbusAds}},
        TriggerCase{"FromTheMenu", "Menu", true, false, {}},
        TriggerCase{"SwitchedOff", "GameScene1Farm", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFixture, ComingBackFromAGameSceneShowsTheFirstNetworksInterstitialAsACard) {
    // UseNimbusAds keeps its starting value here. The request travels as a real message to the
    // Admob service, which answers it with the card.
    GlobalSettings::InterstitialShowAdOnSceneSelector = true;
    startGameIn("GameScene1Farm");
    manager()->OpenSceneSelector();
    stepUntilLoaded();
    EXPECT_TRUE(AdOverlay::current()->cardShown());
    EXPECT_EQ(log.countContaining("ShowInterstitialAd (Admob) event"), 1u);
}

} // namespace
} // namespace wm::test
