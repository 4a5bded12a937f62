// The quit panel of the shipped menu and what it leads to: the rating screen when the usage
// rules allow it (through the gate), the store's review prompt, the rating screen's sorry panel,
// and the store-review bridge that prepares the prompt ahead of time.

#include "core/settings/wall_clock.h"
#include "harness/expected_offline_errors.h"
#include "platform/store_review/scripted_store_review.h"
#include "shell/shipped_scene_fixture.h"

namespace wm::test {
namespace {

using namespace std::chrono_literals;

// These tests drive two things by hand: the wall clock, pinned to t0 plus an offset, and a
// scripted store that answers a request or launch when the test completes it.
class QuitPanelAndReview : public ShippedSceneFixture {
protected:
    QuitPanelAndReview() {
        t0 = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1};
        WallClock::SetNowForTesting(t0);
        store = std::make_shared<ScriptedStoreReview>();
        // The factory hands out the same store each time, so the tests see the calls of whichever
        // code asked for one.
        StoreReview::installFactory([this] { return store; });
    }
    ~QuitPanelAndReview() override { WallClock::SetNowForTesting(std::nullopt); }

    // Offsets count from t0 and do not add up: at(110s) followed by at(121s) moves the clock by 11
    // seconds.
    void at(std::chrono::seconds s) { WallClock::SetNowForTesting(t0 + s); }
    void screen(const char* name, std::chrono::seconds s) {
        at(s);
        Events::EventAggregator::Instance().PublishEvent(Events::ScreenBeingChanged(name));
    }
    // Three and a half minutes of farm, back to the menu without a stray tap, a look at the
    // options. The store's prompt is decided as the quit panel appears, before the panel
    // counts as a screen; the rating button once it does.
    void satisfiedVisit() {
        // The run count of 5 is above the prompt's setting of 3. The farm is entered at 20 s and
        // left at 230 s, which makes 210 seconds of play.
        GlobalSettings::RunCntValue = 5;
        GlobalSettings::ShowInAppReviewOnQuitRunCnt = 3;
        screen("SceneSelector", 10s);
        screen("GameScene1Farm", 20s);
        screen("SceneSelector", 230s);
        screen("Menu", 240s);
        screen("Options", 245s);
        // Options is closed before the clock moves to 246 s, so the visit ends on the plain menu
        // and the next press of back opens the quit panel.
        GameManager::InScene()->CloseMenuScreens();
        at(246s);
    }

    std::shared_ptr<ScriptedStoreReview> store;
    WallClock::TimePoint t0;
};

TEST_F(QuitPanelAndReview, TheMenuPreparesTheReviewAndRenewsItEveryTwoMinutes) {
    start("Menu");
    ASSERT_EQ(store->pendingRequests(), 1);
    EXPECT_EQ(log.countContaining("InAppReview requested"), 1u);
    // The request stays pending until the test completes it, which is when the manager becomes
    // prepared and logs the result.
    store->completeRequest(StoreReviewCode::NoError);
    EXPECT_TRUE(InAppReviewManager::IsPrepared());
    EXPECT_EQ(log.countContaining("InAppReview init: NoError"), 1u);
    // The two times lie on either side of the 120 second interval: at 110 s nothing new is
    // requested, at 121 s a request appears.
    at(110s);
    step();
    EXPECT_EQ(store->pendingRequests(), 0);
    at(121s);
    step();
    EXPECT_EQ(store->pendingRequests(), 1) << "renewed";
    // The renewed request is still unanswered, so further frames must not add another.
    step(5);
    EXPECT_EQ(store->pendingRequests(), 1) << "one request at a time";
}

TEST_F(QuitPanelAndReview, AFailedPreparationIsLoggedAsAnErrorAndNotRetried) {
    start("Menu");
    store->completeRequest(StoreReviewCode::Failed);
    EXPECT_FALSE(InAppReviewManager::IsPrepared());
    EXPECT_EQ(CountUnexpected(log, LogLevel::Error), 1u);
    EXPECT_EQ(log.countContaining("InAppReview init: Failed"), 1u);
    // Ten minutes is five renewal intervals, so a retry on the usual timer would have shown up by
    // now.
    at(600s);
    step(3);
    EXPECT_EQ(store->pendingRequests(), 0);
}

TEST_F(QuitPanelAndReview, TheDesktopsMissingStoreIsNoError) {
    // An empty factory stands for a platform without a store. The result is still logged, but not
    // at error level.
    StoreReview::installFactory({});
    start("Menu");
    EXPECT_EQ(log.countContaining("InAppReview init: NotAvailable"), 1u);
    EXPECT_EQ(CountUnexpected(log, LogLevel::Error), 0u);
}

TEST_F(QuitPanelAndReview, TheManagerOfTheFirstMenuOutlivesTheSceneAndLaterCopiesGo) {
    start("Menu");
    // The pointer is kept so that it can be compared after the menu has been loaded again with a
    // manager of its own.
    auto* first = InAppReviewManager::Instance();
    ASSERT_TRUE(first);
    GameManager::InScene()->OpenMenu();
    stepUntilLoaded();
    EXPECT_EQ(InAppReviewManager::Instance(), first);
    EXPECT_EQ(runtime().world().sceneRoots().size() > 0, true);
}

TEST_F(QuitPanelAndReview, WithoutTheRightUsageTheQuitPanelOffersNoRating) {
    start("Menu");
    pressBack();
    EXPECT_TRUE(shows("Canvas/Quit"));
    EXPECT_FALSE(shows("Canvas/Quit/Box/RateUs"));
    // The request from the menu's start is the only call in the list. A launch would add an entry
    // even if it were never completed.
    EXPECT_TRUE(store->calls() == std::vector<std::string>{"request"}) << "no launch";
}

TEST_F(QuitPanelAndReview, ASatisfiedUserIsOfferedTheRatingBehindTheGateAndTheStorePrompt) {
    start("Menu");
    // The preparation is completed before the visit so that the quit panel has review information
    // to launch with.
    store->completeRequest(StoreReviewCode::NoError);
    satisfiedVisit();
    pressBack(); // the quit panel
    ASSERT_TRUE(shows("Canvas/Quit/Box/RateUs"));
    EXPECT_EQ(store->pendingLaunches(), 1) << "the store's prompt";
    // The prompt is answered before the rating button is tapped, so the two offers are followed
    // one after the other.
    store->completeLaunch(StoreReviewCode::NoError);
    EXPECT_EQ(log.countContaining("InAppReview launch: NoError"), 1u);
    tapAt("Canvas/Quit/Box/RateUs");
    EXPECT_FALSE(shows("Canvas/Quit"));
    EXPECT_FALSE(shows("Canvas/RateUs")) << "only after the gate";
    solveGate();
    EXPECT_TRUE(shows("Canvas/RateUs/Box/DoYouEnjoy"));
}

TEST_F(QuitPanelAndReview, ALaunchWithoutPreparedInformationIsAnError) {
    start("Menu");
    store->completeRequest(StoreReviewCode::NoError);
    InAppReviewManager::LaunchInAppReview();
    store->completeLaunch(StoreReviewCode::NoError);
    // Launching uses up the prepared information, and nothing renews it here because the clock has
    // not moved.
    InAppReviewManager::LaunchInAppReview(); // the information went with the first launch
    store->completeLaunch(StoreReviewCode::NoError);
    EXPECT_EQ(store->calls().back(), "launch without info");
    // The count of 1 shows that the first launch did not log this error and the second did.
    EXPECT_EQ(log.countContaining("InAppReview launch: _playInfo null"), 1u);
}

TEST_F(QuitPanelAndReview, YesQuitsTheGameAndNoClosesThePanel) {
    start("Menu");
    pressBack();
    tapAt("Canvas/Quit/Box/Buttons/No");
    EXPECT_FALSE(shows("Canvas/Quit"));
    EXPECT_FALSE(Application::quitRequested());
    pressBack();
    tapAt("Canvas/Quit/Box/Buttons/Yes");
    EXPECT_TRUE(Application::quitRequested());
    // The quit request is process-wide, so it is cleared here to keep it from reaching later
    // tests.
    Application::resetQuit();
}

TEST_F(QuitPanelAndReview, TheSorryPanelFollowsAReasonAndBackStepsThroughThePanels) {
    start("Menu");
    GameManager::InScene()->OpenRateUs();
    step();
    tapAt("Canvas/RateUs/Box/DoYouEnjoy/Buttons/No");
    ASSERT_TRUE(shows("Canvas/RateUs/Box/No"));
    // A reason is what leads from the No panel to Sorry, and it also names the logged event: Ads
    // becomes System/Rate_Ads_Clicked.
    tapAt("Canvas/RateUs/Box/No/Reasons/Ads");
    EXPECT_TRUE(shows("Canvas/RateUs/Box/Sorry"));
    EXPECT_FALSE(shows("Canvas/RateUs/Box/No"));
    EXPECT_EQ(log.countContaining("System/Rate_Ads_Clicked"), 1u);
    tapAt("Canvas/RateUs/Box/Sorry/Buttons/Write");
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the address open.
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
    // Writing the mail leaves the Sorry panel open, so two steps back lead through No to
    // DoYouEnjoy.
    tapAt("Canvas/RateUs/Box/Back");
    EXPECT_TRUE(shows("Canvas/RateUs/Box/No"));
    tapAt("Canvas/RateUs/Box/Back");
    EXPECT_TRUE(shows("Canvas/RateUs/Box/DoYouEnjoy"));
}

} // namespace
} // namespace wm::test
