// Usage tracking and the two prompt rules, played through the shipped menu: real taps are
// counted, the screens entered are the game manager's, and the wall clock is pinned so that the
// minutes between the screens are the test's.

#include "core/settings/wall_clock.h"
#include "shell/shipped_scene_fixture.h"
#include "shell/usage/user_behavior.h"

namespace wm::test {
namespace {

using namespace std::chrono_literals;

// Pins the wall clock at t0 and moves it only through at(), so durations are exact however long
// the frames really take.
class UsageTracking : public ShippedSceneFixture {
protected:
    UsageTracking() {
        t0 = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1};
        // Pinned before the menu starts, so the scene never sees the real time.
        WallClock::SetNowForTesting(t0);
        start("Menu");
        // Set after start(), so that settings loaded with the scene cannot replace them. These
        // runs satisfy both prompt rules; a case that tests the run count overrides them.
        GlobalSettings::RunCntValue = 5;
        GlobalSettings::ShowInAppReviewOnQuitRunCnt = 3;
    }
    // Gives the real clock back, since the pinned time is global.
    ~UsageTracking() override { WallClock::SetNowForTesting(std::nullopt); }

    void at(std::chrono::seconds s) { WallClock::SetNowForTesting(t0 + s); }
    // A screen entered at `s` seconds, after `taps` taps on the empty sky.
    void enter(const char* screen, std::chrono::seconds s, int taps = 0) {
        // The taps come before the clock moves and the event is published, so they belong to the
        // screen being left.
        for (int i = 0; i < taps; ++i)
            tap({200, 450}, 7);
        at(s);
        Events::EventAggregator::Instance().PublishEvent(Events::ScreenBeingChanged(screen));
    }
    // A child's visit: the menu, a game for `gameSeconds`, back through the selector to the
    // menu, and the quit panel, with `tapsBeforeMenu` taps between the selector and the menu.
    void visit(std::chrono::seconds gameSeconds, int tapsBeforeMenu, int tapsBeforeQuit = 0) {
        // With 200 s of game the farm is entered at 20 s, the selector at 220 s, the menu at 230 s
        // and the quit panel at 235 s; the rules are then asked at 236 s.
        enter("SceneSelector", 10s);
        enter("GameScene1Farm", 20s);
        enter("SceneSelector", 20s + gameSeconds);
        enter("Menu", 30s + gameSeconds, tapsBeforeMenu);
        enter("QuitPanel", 35s + gameSeconds, tapsBeforeQuit);
        at(36s + gameSeconds);
    }

    WallClock::TimePoint t0;
};

TEST_F(UsageTracking, EveryTouchThatBeginsCountsOnce) {
    // Only the difference is compared, so touches counted earlier don't matter.
    int before = UserBehavior::ClickCounter;
    tap({150, 300}, 1);
    input().touchDown(2, {300, 300});
    step();
    // A move and five held frames must add nothing: the tap, this drag and the pointer gesture
    // make three.
    input().touchMove(2, {320, 300});
    step(5);
    input().touchUp(2, {320, 300});
    step();
    pointerGesture({200, 200}, {}, {200, 200});
    EXPECT_EQ(UserBehavior::ClickCounter - before, 3);
}

TEST_F(UsageTracking, EachScreenGetsItsDurationWhenTheNextOneIsEntered) {
    enter("SceneSelector", 10s);
    enter("GameScene1Farm", 20s);
    const auto& history = UserBehavior::SceneChanges();
    ASSERT_EQ(history.size(), 2u);
    // Entered at 10 s and left at 20 s. The duration is filled in by the next event, which is why
    // the last entry still has 0.
    EXPECT_DOUBLE_EQ(history[0].DurationInSec, 10);
    EXPECT_EQ(history[1].ScreenName, "GameScene1Farm");
    EXPECT_DOUBLE_EQ(history[1].DurationInSec, 0) << "still open";
}

TEST_F(UsageTracking, TheGameManagersScreensAreRecorded) {
    GameManager::InScene()->OpenQuitPanel();
    ASSERT_FALSE(UserBehavior::SceneChanges().empty());
    EXPECT_EQ(UserBehavior::SceneChanges().back().ScreenName, "QuitPanel");
}

// The expected texts hold four flags, each a letter and 0 or 1: C for taps, S for recent screen
// changes, T for game time, R for runs. A prompt is due only when all four are 1. The cases switch
// off C, T and R; RecentScreenChanges covers S.
struct RuleCase {
    const char* name;
    int gameSeconds;
    int tapsBeforeMenu, tapsBeforeQuit;
    // In these cases the review's R needs runs above a non-zero reviewRuns: 5 over 3 and 2 over 1
    // pass, while 3 over 3 and 5 over 0 do not.
    int runs, reviewRuns;
    const char* rateUs;
    const char* review;
};

class PromptRules : public UsageTracking, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(PromptRules, DecideFromTouchesScreensGameTimeAndRuns) {
    const auto& c = GetParam();
    GlobalSettings::RunCntValue = c.runs;
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = c.reviewRuns;
    // S is 1 in each case: with 200 s of game, the last two minutes before 236 s hold the
    // selector, the menu and the quit panel, which makes three.
    visit(std::chrono::seconds(c.gameSeconds), c.tapsBeforeMenu, c.tapsBeforeQuit);
    EXPECT_EQ(UserBehavior::ShowRateUsOnQuit(), std::string(c.rateUs) == "C1S1T1R1");
    EXPECT_EQ(UserBehavior::ShowRateUsOnQuitString(), c.rateUs);
    EXPECT_EQ(UserBehavior::ShowInAppReviewOnQuit(), std::string(c.review) == "C1S1T1R1");
    EXPECT_EQ(UserBehavior::ShowInAppReviewOnQuitString(), c.review);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Visits, PromptRules, ::testing::Values(
    RuleCase{"ASatisfiedAdult",          200, 0, 0, 5, 3, "C1S1T1R1", "C1S1T1R1"},
    RuleCase{"AChildTappingAround",      200, 3, 0, 5, 3, "C0S1T1R1", "C0S1T1R1"},
    RuleCase{"TapsOnlyBeforeTheQuit",    200, 0, 3, 5, 3, "C0S1T1R1", "C1S1T1R1"},
    RuleCase{"TooShortAGame",            170, 0, 0, 5, 3, "C1S1T0R1", "C1S1T0R1"},
    RuleCase{"TooFewRuns",               200, 0, 0, 2, 1, "C1S1T1R0", "C1S1T1R1"},
    RuleCase{"TheReviewSwitchedOff",     200, 0, 0, 5, 0, "C1S1T1R1", "C1S1T1R0"},
    RuleCase{"NotYetTheReviewsRun",      200, 0, 0, 3, 3, "C1S1T1R1", "C1S1T1R0"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct RecentCase {
    const char* name;
    int screens; // entered within the last two minutes
    bool s;
};
class RecentScreenChanges : public UsageTracking,
                            public ::testing::WithParamInterface<RecentCase> {};

TEST_P(RecentScreenChanges, CountOnlyBetweenThreeAndFour) {
    enter("GameScene1Farm", 0s);
    // Long enough for T, and entered 210 s before the check at 410 s, so it falls outside the two
    // minutes and isn't counted.
    enter("SceneSelector", 200s); // 200 s of game
    for (int i = 0; i < GetParam().screens; ++i)
        enter(i % 2 ? "Menu" : "Options", 400s + i * 1s);
    at(410s);
    EXPECT_EQ(UserBehavior::ScreenChangeInLast2min(), GetParam().screens);
    // Called for its effect, before the text is read; the result itself is not under test.
    // Characters 2 and 3 of the text are the S flag.
    UserBehavior::ShowRateUsOnQuit();
    EXPECT_EQ(UserBehavior::ShowRateUsOnQuitString().substr(2, 2), GetParam().s ? "S1" : "S0");
}

INSTANTIATE_TEST_SUITE_P(Counts, RecentScreenChanges,
                         ::testing::Values(RecentCase{"Two", 2, false},
                                           RecentCase{"Three", 3, true},
                                           RecentCase{"Four", 4, true},
                                           RecentCase{"Five", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsageTracking, TheGameStillOpenDoesNotCountYet) {
    enter("GameScene1Farm", 10s);
    // The farm has been open for 390 s, but no later screen has closed it, so its time is not
    // counted and T stays 0.
    at(400s);
    UserBehavior::ShowRateUsOnQuit();
    EXPECT_EQ(UserBehavior::ShowRateUsOnQuitString().substr(4, 2), "T0");
}

} // namespace
} // namespace wm::test
