// The first ad network through the scripted SDK: the start-up and its log lines, the banner's
// three tries and its visibility, every interstitial callback with its log text, and the
// interstitial that the leave-with-ads button waits for.

#include "core/settings/wall_clock.h"
#include "platform/audio/audio_system.h"
#include "services/ads/ad_fixture.h"

namespace wm::test {
namespace {

using Fill = ScriptedAdmobSdk::Fill;

// Each test sets the scripted SDK and the settings first, then calls startGameIn, which loads a
// scene and steps two frames so that the start-up callbacks have arrived. From there the test
// plays the network's part itself through admob->banner() and admob->interstitial(), and reads the
// outcome from the log, the SDK's counters and the overlay. A fill mode has to be set before
// startGameIn, because the first banner and interstitial are requested during the start.
class AdmobServiceTest : public AdFixture {
protected:
    std::size_t lines(const std::string& text) { return log.countContaining(text); }
    // Compares whole messages because the banner's texts also occur inside the interstitial's:
    // "HandleAdLoaded event received" is the tail of "Interstital: HandleAdLoaded event received",
    // so lines() would count both.
    std::size_t exactly(const std::string& text) {
        std::size_t n = 0;
        for (auto& l : log.lines())
            n += l.message == text;
        return n;
    }
};

// ---- start-up

TEST_F(AdmobServiceTest, StartsTheSdkWithConsentAndChildDirectedRequestsThenRequestsBothAds) {
    startGameIn("Menu");
    // Comparing the whole list also proves that consent was passed on once, with no second entry.
    EXPECT_EQ(admob->consent, (std::vector<std::pair<std::string, bool>>{{"gdpr.consent", true}}));
    EXPECT_EQ(admob->initializeCalls, 1);
    EXPECT_TRUE(admob->eventsOnMainThread);
    EXPECT_EQ(admob->configuration.TestDeviceIds,
              (std::vector<std::string>{"device-1", "device-2"}));
    EXPECT_EQ(lines("Adapter: NimbusAdsMediation is initialized."), 1u);
    EXPECT_EQ(lines("Adapter: OtherMediation is not ready."), 1u);
    // Fatal on failure, since the next lines dereference the banner.
    ASSERT_NE(admob->banner(), nullptr);
    EXPECT_EQ(admob->banner()->unitId, "banner-unit");
    EXPECT_EQ(admob->banner()->position, AdPosition::Top);
    EXPECT_EQ(admob->banner()->size.Width, Application::screenWidth()) << "adaptive, full width";
    EXPECT_EQ(admob->interstitialUnits, std::vector<std::string>{"interstitial-unit"});
    EXPECT_EQ(lines("Interstital ad load requested"), 1u);
    // One request for the banner and one for the interstitial. The size is asserted first because
    // the loop below would pass on an empty list without checking anything.
    ASSERT_EQ(admob->requests.size(), 2u);
    for (auto& r : admob->requests) {
        EXPECT_TRUE(r.Configuration.TagForChildDirectedTreatment);
        EXPECT_TRUE(r.Configuration.TagForUnderAgeOfConsent);
        EXPECT_EQ(r.Configuration.MaxAdContentRating, "G");
        EXPECT_FALSE(r.Configuration.UseDeviceIdentifiers);
    }
}

TEST_F(AdmobServiceTest, AConsentFailureIsLoggedAsAnExceptionAndTheStartGoesOn) {
    // Consent is given during the start, so the failure has to be armed before startGameIn.
    admob->consentThrows = true;
    startGameIn("Menu");
    EXPECT_EQ(log.count(LogLevel::Exception), 1u);
    EXPECT_EQ(admob->initializeCalls, 1);
    EXPECT_EQ(admob->interstitialLoads, 1);
}

TEST_F(AdmobServiceTest, ALaterCopyRemovesItselfAndTheFirstLivesOnAcrossScenes) {
    startGameIn("Menu");
    auto* first = AdmobService::Instance();
    // The selector scene carries an AdmobService of its own, so this load makes a second copy. The
    // unchanged pointer and the single initialize call show that the copy gave way without
    // starting the SDK again.
    manager()->OpenSceneSelector();
    stepUntilLoaded();
    EXPECT_EQ(AdmobService::Instance(), first);
    EXPECT_EQ(admob->initializeCalls, 1);
}

// ---- banner

TEST_F(AdmobServiceTest, AfterThreeFailedBannerLoadsInARowNoFurtherRequestIsMadeThisRun) {
    admob->bannerFill = Fill::NoFill;
    startGameIn("SceneSelector");
    // The first load and two retries make three. Ten frames are more than those need, so a fourth
    // request would show up in the count.
    step(10);
    EXPECT_EQ(admob->bannerLoads, 3);
    EXPECT_EQ(exactly("HandleFailedToReceiveAd event received with message: No fill"), 3u);
    // The menu scene brings another copy of the service. The count must stay at 3, which shows
    // that a scene change does not start a new round of tries.
    manager()->OpenMenu();
    stepUntilLoaded();
    EXPECT_EQ(admob->bannerLoads, 3);
}

TEST_F(AdmobServiceTest, ABannerLoadedAfterAFailureResetsTheCountAndShowsInTheSelector) {
    // Wait leaves the load open until the test calls completeLoad, so the test decides the order
    // of failure and success.
    admob->bannerFill = Fill::Wait;
    startGameIn("SceneSelector");
    // The failed load asks again within this call, without a frame in between: the start-up load
    // plus one retry gives 2.
    admob->banner()->completeLoad(AdError{"NO_FILL", "No fill"});
    EXPECT_EQ(admob->bannerLoads, 2);
    EXPECT_FALSE(overlay().bannerShown());
    admob->banner()->completeLoad();
    step();
    // The success sets the count back from 1 to 0, so a later failure has the full three tries
    // again.
    EXPECT_EQ(banner().loadTries(), 0);
    EXPECT_EQ(exactly("HandleAdLoaded event received"), 1u);
    EXPECT_TRUE(overlay().bannerShown());
}

// One row: the scene the game starts in, the value of UseNimbusAds, and whether the banner should
// then be visible.
struct BannerCase {
    const char* scene;
    bool useNimbus;
    bool shown;
};
class AdmobBannerVisibility : public AdmobServiceTest,
                              public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdmobBannerVisibility, ShowsOnlyInTheSelectorAndOnlyForTheFirstNetwork) {
    GlobalSettings::UseNimbusAds = GetParam().useNimbus;
    startGameIn(GetParam().scene);
    step(2);
    // Checks the banner's own state and what the overlay draws, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(banner().isVisible(), GetParam().shown);
    EXPECT_EQ(overlay().bannerShown(), GetParam().shown);
}

// The two selector rows differ just in the network switch, and the last two rows differ from the
// first just in the scene, so a failing row points at one condition.
INSTANTIATE_TEST_SUITE_P(Scenes, AdmobBannerVisibility,
                         ::testing::Values(BannerCase{"SceneSelector", false, true},
                                           BannerCase{"SceneSelector", true, false},
                                           BannerCase{"Menu", false, false},
                                           BannerCase{"GameScene1Farm", false, false}));

TEST_F(AdmobServiceTest, TheBannerFollowsSceneLoads) {
    startGameIn("SceneSelector");
    EXPECT_TRUE(overlay().bannerShown());
    // The service outlives the scene, so the banner has to be hidden by the scene change itself
    // and not by its owner being destroyed.
    manager()->LoadScene("GameScene1Farm");
    stepUntilLoaded();
    EXPECT_FALSE(overlay().bannerShown());
    manager()->OpenSceneSelector();
    stepUntilLoaded();
    EXPECT_TRUE(overlay().bannerShown());
}

TEST_F(AdmobServiceTest, WhileAnInterstitialIsOpenTheSelectorsBannerHidesAndComesBackAfter) {
    startGameIn("SceneSelector");
    ASSERT_TRUE(overlay().bannerShown());
    ASSERT_TRUE(interstital().ShowAd());
    step(2); // opened, then the frame's visibility check
    EXPECT_TRUE(AdmobInterstital::IsOpened);
    EXPECT_FALSE(banner().isVisible());
    EXPECT_FALSE(overlay().bannerShown());
    // close() clears the opened state at once, but the banner's visibility is checked on the next
    // frame, hence the step.
    admob->interstitial()->close();
    step();
    EXPECT_TRUE(banner().isVisible());
    EXPECT_TRUE(overlay().bannerShown());
}

// ---- interstitial

TEST_F(AdmobServiceTest, AShownInterstitialOpensClosesReportsOnceAndLoadsTheNext) {
    startGameIn("Menu");
    std::vector<bool> reports;
    // Records true for a closed ad and false for a failed one. The length of the list shows
    // whether a show was reported more than once.
    interstital().AdClosedOrFailed.subscribe([&](bool closed) { reports.push_back(closed); });
    EXPECT_EQ(lines("Interstital: HandleAdLoaded event received"), 1u);
    EXPECT_EQ(lines("Interstitial ad loaded with response : scripted network, test ad"), 1u);

    // Stops the clock, so the stored show date can be compared for equality below. With a running
    // clock the two readings could differ.
    WallClock::SetNowForTesting(WallClock::Now());
    EXPECT_TRUE(interstital().ShowAd());
    EXPECT_EQ(lines("Interstital ad show: should SHOW"), 1u);
    // ShowAd accepts the request at once, but the opened callback comes a frame later, and that
    // callback is what sets IsOpened.
    step();
    EXPECT_TRUE(AdmobInterstital::IsOpened);
    EXPECT_EQ(lines("Interstital: HandleAdOpened event received"), 1u);
    // Fatal on failure, since an empty date must not be dereferenced on the next line.
    ASSERT_TRUE(GlobalSettings::InterstitialLastShowDate);
    EXPECT_EQ(*GlobalSettings::InterstitialLastShowDate, WallClock::Now());
    WallClock::SetNowForTesting(std::nullopt);

    admob->interstitial()->close();
    EXPECT_FALSE(AdmobInterstital::IsOpened);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(exactly("HandleAdClosed event received"), 1u);
    // The start-up load plus the one made on closing, without a step in between.
    EXPECT_EQ(admob->interstitialLoads, 2);
}

TEST_F(AdmobServiceTest, AShowThatFailsReportsFalseLogsAnErrorAndLoadsAgain) {
    startGameIn("Menu");
    std::vector<bool> reports;
    interstital().AdClosedOrFailed.subscribe([&](bool closed) { reports.push_back(closed); });
    interstital().ShowAd();
    // Lets the ad open first, so the failure hits an ad already on screen and has to undo the
    // opened state and take the card down.
    step();
    admob->interstitial()->failShow({"INTERNAL", "renderer crashed"});
    EXPECT_FALSE(AdmobInterstital::IsOpened);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(
        lines("Interstital: HandleFailedToReceiveAd event received with message: renderer crashed"),
        1u);
    // The load that follows the failure succeeds, so the failed show is the one error in the log.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(admob->interstitialLoads, 2);
    EXPECT_FALSE(overlay().cardShown());
}

TEST_F(AdmobServiceTest, InterstitialLoadsStopAfterThreeFailuresInARowEachAnError) {
    admob->interstitialFill = Fill::NoFill;
    startGameIn("Menu");
    // The first load and two retries, each adding one error. The spare frames would expose a
    // fourth try.
    step(10);
    EXPECT_EQ(admob->interstitialLoads, 3);
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
    EXPECT_FALSE(interstital().ShowAd());
    EXPECT_EQ(lines("Interstital ad show: ad not loaded"), 1u);
}

TEST_F(AdmobServiceTest, ShowRefusalsAreLoggedInTheirOrder) {
    // Keeps the ad unloaded for the whole test. Each later step adds a refusal that is checked
    // earlier while the previous reasons still hold, so the text logged reveals the order:
    // disabled, then should not show, then not loaded.
    admob->interstitialFill = Fill::Wait;
    startGameIn("Menu");
    EXPECT_FALSE(interstital().ShowAd());
    EXPECT_EQ(lines("Interstital ad show: ad not loaded"), 1u);

    GlobalSettings::InterstitialShowAfterRunCnt = 5; // not enough starts yet
    EXPECT_FALSE(interstital().ShowAd());
    EXPECT_EQ(lines("Interstital ad show: should not show"), 1u);

    GlobalSettings::AdmobInterstitalConfig().Enabled = false;
    // Built after Enabled was cleared. The run count still forbids a show as well, yet the text is
    // "disabled", so that check comes first.
    AdmobInterstital disabled(GlobalSettings::AdmobInterstitalConfig());
    EXPECT_FALSE(disabled.ShowAd());
    EXPECT_EQ(lines("Interstital ad show: disabled"), 1u);
}

TEST_F(AdmobServiceTest, ASecondRequestSixtySecondsAfterAShowIsRefusedWithA120SecondInterval) {
    GlobalSettings::InterstitalShowFrequencyInSec = 120;
    startGameIn("Menu");
    auto start = WallClock::Now();
    // The clock is set by hand from here on, so the elapsed time is exactly 60 and then 120
    // seconds.
    WallClock::SetNowForTesting(start);
    interstital().ShowAd();
    step();
    admob->interstitial()->close();
    // Closing requests the next ad and this frame lets it arrive. Without it the show at 120
    // seconds could be refused for want of an ad.
    step();
    WallClock::SetNowForTesting(start + std::chrono::seconds(60));
    EXPECT_FALSE(interstital().ShowAd());
    EXPECT_EQ(lines("Interstital ad show: should not show"), 1u);
    // 60 is less than 120 and was refused. At 120 the elapsed time equals the interval and the
    // show is allowed, so the limit is inclusive.
    WallClock::SetNowForTesting(start + std::chrono::seconds(120));
    EXPECT_TRUE(interstital().ShowAd());
    WallClock::SetNowForTesting(std::nullopt);
}

TEST_F(AdmobServiceTest, TheMessageForThisNetworkShowsTheAdAndTheOtherNetworksIsIgnored) {
    startGameIn("Menu");
    // The foreign message goes first: once the ad has been shown, its shown flag could no longer
    // prove that this message was ignored.
    Events::EventAggregator::Instance().PublishEvent(
        Events::ShowInterstitialAd(Events::AdManagerEnum::NimbusAds));
    EXPECT_EQ(lines("ShowInterstitialAd (Admob) event"), 0u);
    EXPECT_FALSE(admob->interstitial()->shown);
    Events::EventAggregator::Instance().PublishEvent(
        Events::ShowInterstitialAd(Events::AdManagerEnum::Admob));
    EXPECT_EQ(lines("ShowInterstitialAd (Admob) event"), 1u);
    EXPECT_TRUE(admob->interstitial()->shown);
}

TEST_F(AdmobServiceTest, AnAdInspectorErrorIsLoggedAsAnError) {
    admob->inspectorError = AdError{"INTERNAL", "inspector broke"};
    startGameIn("Menu");
    AdmobService::Instance()->OpenAdsInspector();
    // The inspector's error arrives through a callback, so a frame is given before the log is
    // read.
    step();
    EXPECT_EQ(admob->inspectorOpens, 1);
    EXPECT_EQ(lines("inspector broke"), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

// ---- over the game

TEST_F(AdmobServiceTest, LeavingWithAdsWaitsForTheShownInterstitialThenOpensTheSelector) {
    startGameIn("GameScene1Farm");
    manager()->OpenSceneSelectorWithAds();
    // A whole second with the card open: the scene must not change on a timer or merely because
    // the ad was opened.
    stepSeconds(1);
    EXPECT_EQ(activeScene(), "GameScene1Farm");
    EXPECT_TRUE(overlay().cardShown());
    admob->interstitial()->close();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(AdmobServiceTest, LeavingWithAdsOpensTheSelectorAtOnceWhenNoAdIsLoaded) {
    // The load stays open for the whole test, so ShowAd refuses and no closed or failed callback
    // will come. Waiting for one would keep the player in the game scene.
    admob->interstitialFill = Fill::Wait;
    startGameIn("GameScene1Farm");
    manager()->OpenSceneSelectorWithAds();
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
    EXPECT_EQ(lines("Interstital ad show: ad not loaded"), 1u);
}

TEST_F(AdmobServiceTest, LeavingWithAdsGoesOnWhenTheAdFailsAfterOpening) {
    startGameIn("GameScene1Farm");
    manager()->OpenSceneSelectorWithAds();
    // Gives the ad time to open, so that the leave is already waiting when the failure comes. A
    // failure has to end that wait just as a close does.
    step(3);
    admob->interstitial()->failShow({"INTERNAL", "gone"});
    stepUntilLoaded();
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(AdmobServiceTest, TheCardOverTheGameTakesTouchesAndSoundAndGivesThemBackAsTheyWere) {
    startGameIn("GameScene1Farm");
    auto* audio = AudioSystem::current();
    // Sets a known pause state, which the check after the close compares against.
    audio->setPaused(false);
    input().touchDown(0, {100, 100});
    step();
    ASSERT_EQ(input().touchCount(), 1);

    interstital().ShowAd();
    step();
    EXPECT_TRUE(overlay().cardShown());
    EXPECT_TRUE(audio->held());
    // Either outcome is accepted: the touch is gone from the list, or it is still there with the
    // Canceled phase.
    EXPECT_TRUE(input().touches().empty() || input().touches()[0].phase == TouchPhase::Canceled)
        << "the finger held under the card is cancelled, not lifted as a tap";
    // A touch and a key that begin while the card is up must not reach the game beneath it.
    input().touchDown(1, {200, 200});
    input().keyPress(Key::Escape);
    step();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().keyDown(Key::Escape));

    admob->interstitial()->close();
    // The hold is separate from the pause flag. Closing releases the hold and must leave the flag
    // false, as it was before the ad.
    EXPECT_FALSE(audio->held());
    EXPECT_FALSE(audio->paused());
    // A new finger counts again, so the input block ended together with the card.
    input().touchDown(2, {300, 300});
    step();
    EXPECT_EQ(input().touchCount(), 1);
}

} // namespace
} // namespace wm::test
