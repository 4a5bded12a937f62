// The run's remote configuration fetch end to end, against a real HTTPS server on 127.0.0.1:
// values arrive, are applied in order, announced once and stored; every broken answer gets one
// line saying what was wrong, leaves the settings as they were, and the game plays on.

#include "core/settings/access_keys.h"
#include "services/remote_config/firebase_remote_config_service.h"
#include "services/remote_config/remote_config_fixture.h"

namespace wm::test {
namespace {

class FirebaseServiceTest : public RemoteConfigFixture {
protected:
    // Counts the change events that did not come from the settings themselves and carry no name of
    // what changed. The tests that use it call messages() once before the fetch runs.
    std::size_t settingsChangedFromRemote() {
        std::size_t n = 0;
        for (auto& e : messages().of<Events::GlobalSettingsChanged>())
            n += !e.FromSettings && e.WhatHasChanged.empty();
        return n;
    }
};

TEST_F(FirebaseServiceTest, FetchedValuesAreAppliedAnnouncedOnceAndStoredForTheNextStart) {
    // The answer is scripted before the service starts, and both values travel as strings though
    // one is a switch and the other a number.
    server.answer(
        {200, R"({"ShowForRussians": "true", "InterstitalShowFrequencyInSec": "120"})", ""});
    startWithService();
    messages();
    runUntilFetchEnds();

    EXPECT_TRUE(GlobalSettings::ShowForRussians);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 120);
    // Two settings changed, yet there is one announcement for the whole fetch.
    EXPECT_EQ(settingsChangedFromRemote(), 1u);
    // Switches are stored in the text form AccessKeys gives them, numbers as plain digits.
    EXPECT_EQ(storedOnDisk()["GlobalSettings.ShowForRussians"], AccessKeys::ToText(true));
    EXPECT_EQ(storedOnDisk()["GlobalSettings.InterstitalShowFrequencyInSec"], "120");
    for (const char* line : {"Firebase initialized", "Remote config: Fetching data...",
                             "Remote config: Fetch completed successfully!", ") Result: True."})
        EXPECT_EQ(log.countContaining(line), 1u) << line;
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

TEST_F(FirebaseServiceTest, AFetchOfExactlyTheStoredValuesPublishesNothing) {
    // Written before the service starts, so that the start-up loads it and the fetch has an equal
    // value to compare with.
    storeOnDisk({{"GlobalSettings.UseNimbusAds", AccessKeys::ToText(true)}});
    // The capitals differ from a plain "true" on purpose: what counts is the value after parsing,
    // not its spelling.
    server.answer({200, R"({"UseNimbusAds": "TRUE"})", ""});
    startWithService();
    messages();
    runUntilFetchEnds();
    EXPECT_TRUE(GlobalSettings::UseNimbusAds);
    EXPECT_EQ(settingsChangedFromRemote(), 0u);
}

// The first key is applied, "soon" is not a number and ends the run, and ShowForRussians keeps its
// false. The one setting that did change is neither announced nor stored at this point.
TEST_F(FirebaseServiceTest, ABadValueEndsTheApplyingThereEarlierKeysKeepTheirNewValues) {
    server.answer({200,
                   R"({"InterstitalShowAdOnUnlock": "true", "InterstitalShowFrequencyInSec": "soon",
                       "ShowForRussians": "true"})",
                   ""});
    startWithService();
    messages();
    runUntilFetchEnds();
    EXPECT_TRUE(GlobalSettings::InterstitalShowAdOnUnlock);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 0);
    EXPECT_FALSE(GlobalSettings::ShowForRussians);
    EXPECT_EQ(settingsChangedFromRemote(), 0u);
    EXPECT_EQ(storedOnDisk().count("GlobalSettings.InterstitalShowAdOnUnlock"), 0u)
        << "nothing is stored until the next change of settings";
    EXPECT_EQ(log.countContaining("InterstitalShowFrequencyInSec is 'soon'"), 1u);
}

TEST_F(FirebaseServiceTest, WithoutAConfiguredAddressTheDependenciesAreMissingAndNothingIsFetched) {
    // Replaces the server's address with an empty one, which has to happen before the service
    // starts.
    pointAt("");
    startWithService();
    runUntilFetchEnds();
    EXPECT_EQ(
        log.countContaining("Could not resolve all Firebase dependencies: UnavailableMissing"), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.countContaining("Remote config: Fetching data..."), 0u);
    // The server is still running, so zero requests shows that the run stopped before any contact.
    EXPECT_EQ(server.requests(), 0);
    EXPECT_FALSE(FirebaseService::Instance()->FirebaseInitialized());
}

TEST_F(FirebaseServiceTest, AServerThatNeverAnswersTimesOutWhileEveryFrameStaysShort) {
    SilentServer silent;
    pointAt(silent.url(), 400);
    startWithService();
    // Runs frames until the fetch is over and returns the longest one. The limit set above is 400
    // ms, so a frame that waited for the fetch would far exceed the 100 ms allowed.
    double longestFrameMs = runUntilFetchEnds();
    EXPECT_LT(longestFrameMs, 100.0) << "the fetch must never hold up a frame";
    EXPECT_EQ(log.countContaining("Remote config: Fetch encountered an error."), 1u);
    EXPECT_EQ(log.countContaining("Remote config: Fetch failed for unknown reason"), 1u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u); // what went wrong
}

TEST_F(FirebaseServiceTest, AServiceDestroyedWhileItsFetchWaitsCancelsItAndStopsItsWorker) {
    SilentServer silent;
    // The 30 s limit is long enough that the fetch cannot end by timing out during this test.
    pointAt(silent.url(), 30000);
    auto* service = startWithService();
    step(3);
    // Makes sure a fetch is really under way, or there would be nothing to cancel.
    ASSERT_EQ(log.countContaining("Remote config: Fetching data..."), 1u);
    auto start = std::chrono::steady_clock::now();
    // The whole object goes, and `service` must not be used after this.
    GameObject::destroy(&service->gameObject());
    step(3);
    EXPECT_EQ(log.countContaining("Remote config: Fetch canceled."), 1u);
    // The clock covers the destruction and the steps after it, so a join that waited out the
    // request would show up here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the worker stops long before its 30 s limit";
}

TEST_F(FirebaseServiceTest, ASelfSignedServerIsNotBelievedAndItsValuesAreNotApplied) {
    auto& certs = TestCertificates::Get();
    // A separate server with a certificate that nobody else signed. Its answer is a valid one that
    // would turn the setting on, so a setting still off means the answer was not used.
    LoopbackHttpsServer impostor(certs.selfSignedCert, certs.selfSignedKey);
    impostor.answer({200, R"({"UseNimbusAds": "true"})", ""});
    pointAt(impostor.url());
    startWithService();
    runUntilFetchEnds();
    EXPECT_FALSE(GlobalSettings::UseNimbusAds);
    // Zero requests means the connection was refused during the TLS handshake, before any HTTP
    // request was sent.
    EXPECT_EQ(impostor.requests(), 0);
    EXPECT_EQ(log.countContaining("Remote config: Fetch failed for unknown reason"), 1u);
}

TEST_F(FirebaseServiceTest, AThrottlingServerIsReportedWithTheTimeUntilWhichItThrottles) {
    // The third field, empty in the other answers, gives the wait of 120 that comes with status
    // 429.
    server.answer({429, "", "120"});
    startWithService();
    runUntilFetchEnds();
    // The rest of the time depends on when the test runs, so the match stops after the first two
    // digits.
    EXPECT_EQ(log.countContaining("Remote config: Fetch throttled until 20"), 1u);
    EXPECT_EQ(log.countContaining("Remote config: Fetch failed for unknown reason"), 0u);
}

// The first service stays the instance and the later one destroys its own object. The single
// request shows that the copy did not start a fetch before it went.
TEST_F(FirebaseServiceTest, ALaterCopyOfTheServiceRemovesItselfAndTheRunFetchesOnce) {
    server.answer({200, "{}", ""});
    auto* first = startWithService();
    auto copy = GameObject::create("Firebase copy");
    copy->addComponent<FirebaseService>();
    step();
    runUntilFetchEnds();
    EXPECT_TRUE(copy->isDestroyed());
    EXPECT_EQ(FirebaseService::Instance(), first);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(FirebaseServiceTest, TheActivatedValuesCanBeReadByKeyAndType) {
    server.answer(
        {200, R"({"BannerAdOnClosePanel": "True", "InterstitialShowAfterRunCnt": "3"})", ""});
    startWithService();
    runUntilFetchEnds();
    // The keys come back as plain names, without the "GlobalSettings." prefix used in storage.
    auto keys = FirebaseRemoteConfigService::GetKeys();
    EXPECT_EQ(keys,
              (std::vector<std::string>{"BannerAdOnClosePanel", "InterstitialShowAfterRunCnt"}));
    // The caller names the type: the text "True" is read as a bool and "3" as a 32-bit integer.
    EXPECT_EQ(FirebaseRemoteConfigService::GetValue<bool>("BannerAdOnClosePanel"), true);
    EXPECT_EQ(FirebaseRemoteConfigService::GetValue<std::int32_t>("InterstitialShowAfterRunCnt"),
              3);
}

// ---- broken answers: one line each naming the problem, safe values, the game plays on

struct BrokenAnswer {
    // Used as the test's name, so letters and digits without spaces.
    const char* name;
    int status;
    std::string body;
    const char* problem; // the one line that says what was wrong
    // A body of megabytes, made when its test runs: every test process lists every case.
    std::string (*bigBody)() = nullptr;
};

// Derives from FirebaseServiceTest to share its server, log and event count.
class BrokenAnswerTest : public FirebaseServiceTest,
                         public ::testing::WithParamInterface<BrokenAnswer> {};

// Starts from stored values of 30 and 2 instead of zeros, so that settings left as they were can
// be told from settings reset to 0.
TEST_P(BrokenAnswerTest, GetsOneLineSafeValuesAndTheGamePlaysOn) {
    storeOnDisk({{"GlobalSettings.InterstitalShowFrequencyInSec", "30"},
                 {"GlobalSettings.InterstitialShowAfterRunCnt", "2"}});
    // When `bigBody` is set it replaces `body`, which those cases leave empty.
    server.answer(
        {GetParam().status, GetParam().bigBody ? GetParam().bigBody() : GetParam().body, ""});
    startWithService();
    messages();
    runUntilFetchEnds();

    EXPECT_EQ(log.countContaining(GetParam().problem), 1u) << GetParam().problem;
    // Exactly one warning and no error: a bad answer is reported once and is not treated as a
    // failure of the game.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 30);
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 2);
    EXPECT_EQ(settingsChangedFromRemote(), 0u);
    auto frame = clock().frameCount();
    step(30); // and the game goes on
    // Thirty steps must give thirty frames, so the bad answer has neither stopped nor stalled the
    // loop.
    EXPECT_EQ(clock().frameCount(), frame + 30);
}

// The brackets balance, so this is well-formed JSON and depth is the one reason to refuse it. A
// parser that recursed 100000 levels could exhaust the stack.
std::string deeplyNested() {
    return "{\"InterstitalShowFrequencyInSec\":" + std::string(100000, '[') +
           std::string(100000, ']') + "}";
}
// The text is not JSON either, but the case expects the message about size, so the size must be
// judged before the contents.
std::string tenMegabytes() {
    return std::string(10 * 1024 * 1024, 'x');
}

// The two status cases carry a valid "{}" body, so the status alone decides. The number cases
// cover a wrong type, a fraction and values past either end: -5 is below 0..86400 and 2000000000
// above 0..1000.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, BrokenAnswerTest,
    ::testing::Values(
        BrokenAnswer{"ServerError", 500, "{}", "Remote config: the server answered 500"},
        BrokenAnswer{"NotFound", 404, "{}", "Remote config: the server answered 404"},
        BrokenAnswer{"EmptyBody", 200, "", "Remote config: the answer is empty"},
        BrokenAnswer{"Garbage", 200, "\x01\xff<html>not json",
                     "Remote config: the answer is not JSON"},
        BrokenAnswer{"NotAnObject", 200, "[1, 2, 3]",
                     "Remote config: the answer is not a JSON object"},
        BrokenAnswer{"TenMegabytes", 200, "", "Remote config: answer larger than", tenMegabytes},
        BrokenAnswer{"DeepNesting", 200, "", "Remote config: the answer nests deeper",
                     deeplyNested},
        BrokenAnswer{"WrongType", 200, R"({"InterstitalShowFrequencyInSec": [1, 2]})",
                     "InterstitalShowFrequencyInSec is '[1,2]', not a whole number"},
        BrokenAnswer{"Fraction", 200, R"({"InterstitialShowAfterRunCnt": 2.5})",
                     "InterstitialShowAfterRunCnt is '2.5', not a whole number"},
        BrokenAnswer{"NegativeInterval", 200, R"({"InterstitalShowFrequencyInSec": "-5"})",
                     "InterstitalShowFrequencyInSec is '-5', outside 0..86400"},
        BrokenAnswer{"TwoBillionStarts", 200, R"({"InterstitialShowAfterRunCnt": 2000000000})",
                     "InterstitialShowAfterRunCnt is '2000000000', outside 0..1000"},
        BrokenAnswer{"SwitchNotABool", 200, R"({"InterstitalShowAdOnUnlock": "yes"})",
                     "InterstitalShowAdOnUnlock is 'yes', not true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a bad value, an unknown key does not end the applying: it is skipped and listed, and the
// key after it still takes effect.
TEST_F(FirebaseServiceTest, AnUnknownKeyGetsOneLineAndTheKnownKeysAreStillApplied) {
    // Here 120 is a bare JSON number where other tests send it quoted; both forms are accepted.
    server.answer({200, R"({"SomethingNew": "1", "InterstitalShowFrequencyInSec": 120})", ""});
    startWithService();
    runUntilFetchEnds();
    EXPECT_EQ(log.countContaining("Remote config: unknown keys ignored: SomethingNew"), 1u);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 120);
}

} // namespace
} // namespace wm::test
