// The remote configuration client over a real loopback HTTPS server: fetched values wait for
// activation, activated ones outlive the process, a fresh enough cache spares the network, and
// the fetch is pending while its worker runs.

#include "harness/loopback_https_server.h"
#include "harness/scene_fixture.h"
#include "harness/test_certificates.h"
#include "platform/remote_config/remote_config_client.h"
#include "storage/temp_folder.h"

#include <chrono>
#include <thread>

namespace wm::test {
namespace {

using namespace std::chrono_literals;

// Gives each test its own server and its own folder. Clients made in one test share the store file
// in that folder, which is how a second client can stand for the next start of the game.
class RemoteConfigClientTest : public SceneFixture {
protected:
    // An empty url means the loopback server; the offline test passes another one and keeps the
    // same store.
    std::shared_ptr<RemoteConfigClient> client(std::string url = {}) {
        RemoteConfigOptions o;
        o.url = url.empty() ? server.url() : url;
        o.timeout = 3000ms;
        o.caFile = TestCertificates::Get().authority.string();
        o.store = folder.path() / "remote_config.json";
        return std::make_shared<RemoteConfigClient>(o);
    }
    // Steps frames until the task ends.
    template <class T>
    T await(Task<T>& task) {
        // With a millisecond's sleep in each round this waits at least five seconds. That is
        // longer than the client's three second timeout, so a stuck fetch should end by itself
        // before the loop gives up.
        for (int i = 0; i < 5000 && !task.isCompleted(); ++i) {
            step();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(task.isCompleted());
        return task.result();
    }

    LoopbackHttpsServer server;
    TempFolder folder;
};

TEST_F(RemoteConfigClientTest, FetchedValuesStayInactiveUntilActivatedAndThenOutliveTheProcess) {
    // One value is a JSON string and the other a JSON boolean. Both are read back as text, so
    // false becomes "false".
    server.answer({200, R"({"UseNimbusAds": "true", "BannerAdmobEnable": false})", ""});
    {
        auto c = client();
        auto fetch = c->FetchAsync(0s);
        // No frame has run since FetchAsync, so the status must already be Pending when the call
        // returns.
        EXPECT_EQ(c->Info().LastFetchStatus, LastFetchStatus::Pending);
        EXPECT_EQ(await(fetch), FetchTaskStatus::RanToCompletion);
        EXPECT_EQ(c->Info().LastFetchStatus, LastFetchStatus::Success);
        EXPECT_TRUE(c->Keys().empty()) << "not active before activation";
        auto activate = c->ActivateAsync();
        EXPECT_TRUE(await(activate));
        EXPECT_EQ(c->Value("UseNimbusAds"), "true");
        EXPECT_EQ(c->Value("BannerAdmobEnable"), "false");
    }
    // The first client is gone by now and this one never fetches, so its values can only come from
    // the store file.
    auto offline = client("https://127.0.0.1:1/never-there.json"); // the next start, no network
    EXPECT_EQ(offline->Value("UseNimbusAds"), "true");
    // Keys takes a prefix: "Banner" picks BannerAdmobEnable and leaves out UseNimbusAds.
    EXPECT_EQ(offline->Keys("Banner"), std::vector<std::string>{"BannerAdmobEnable"});
}

TEST_F(RemoteConfigClientTest, ActivatingTheSameValuesAgainReportsNothingNew) {
    server.answer({200, R"({"ShowForRussians": "true"})", ""});
    auto c = client();
    // Both rounds fetch the same answer. The first activation changes the active values and
    // reports true, the second finds them equal and reports false.
    for (bool expected : {true, false}) {
        // The task needs a name because await takes it by non-const reference, which a temporary
        // cannot bind to.
        auto fetch = c->FetchAsync(0s);
        await(fetch);
        auto activate = c->ActivateAsync();
        EXPECT_EQ(await(activate), expected);
    }
}

TEST_F(RemoteConfigClientTest, AFreshEnoughCacheIsUsedWithoutAskingTheServerAndZeroAlwaysAsks) {
    server.answer({200, "{}", ""});
    auto c = client();
    auto first = c->FetchAsync(0s);
    await(first);
    // The first fetch is only moments old, well within 3600 seconds. The call still ends as
    // completed, but the request count stays at 1.
    auto cached = c->FetchAsync(3600s);
    EXPECT_EQ(await(cached), FetchTaskStatus::RanToCompletion);
    EXPECT_EQ(server.requests(), 1);
    auto again = c->FetchAsync(0s);
    await(again);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(RemoteConfigClientTest, AFailedFetchKeepsTheActiveValuesAndSaysWhy) {
    server.answer({200, R"({"ShowForRussians": "true"})", ""});
    auto c = client();
    auto fetch = c->FetchAsync(0s);
    await(fetch);
    auto activate = c->ActivateAsync();
    await(activate);
    // Replaces the good answer. The exchange itself works from here on, and it is the 503 status
    // that makes the fetch fail.
    server.answer({503, "busy", ""});
    auto failing = c->FetchAsync(0s);
    EXPECT_EQ(await(failing), FetchTaskStatus::Faulted);
    EXPECT_EQ(c->Info().LastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(c->Info().LastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(c->LastProblem(), "the server answered 503");
    // The value comes from the activation before the failure, which the failed fetch must not
    // clear.
    EXPECT_EQ(c->Value("ShowForRussians"), "true");
}

TEST_F(RemoteConfigClientTest, AnUnreadableStoreGivesOneWarningAndAnEmptyStart) {
    { std::ofstream(folder.path() / "remote_config.json") << "{not json"; }
    // The stream above is a temporary, closed at the end of its statement, so the broken text is
    // fully on disk before the client opens it.
    auto c = client();
    EXPECT_TRUE(c->Keys().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(RemoteConfigClientTest,
       DependenciesAreMissingWithoutAnAddressAndInvalidForOneThatIsNotHttps) {
    RemoteConfigOptions none;
    EXPECT_EQ(RemoteConfigClient(none).CheckDependencies(), DependencyStatus::UnavailableMissing);
    RemoteConfigOptions plain;
    // An address that is present but unusable counts as invalid, while the empty one above counts
    // as missing.
    plain.url = "http://127.0.0.1/config.json";
    EXPECT_EQ(RemoteConfigClient(plain).CheckDependencies(), DependencyStatus::UnavailableInvalid);
    EXPECT_EQ(client()->CheckDependencies(), DependencyStatus::Available);
}

} // namespace
} // namespace wm::test
