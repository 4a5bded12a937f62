// The HTTPS client against real servers on 127.0.0.1 with certificates made for this run: only
// a peer that proves itself to a trusted authority is heard, and every other ending (silence,
// a flood, a cancel) comes back in bounded time as its own outcome.

#include "harness/loopback_https_server.h"
#include "harness/test_certificates.h"
#include "platform/net/https_client.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace wm::test {
namespace {

using namespace std::chrono_literals;
using Outcome = HttpsResponse::Outcome;

TEST(HttpsClient, AServerSignedByTheTrustedAuthorityIsHeard) {
    LoopbackHttpsServer server;
    server.answer({200, R"({"UseNimbusAds":"true"})", ""});
    auto r = HttpsClient::Get(trusting(server.url()));
    EXPECT_EQ(r.outcome, Outcome::Answered) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"UseNimbusAds":"true"})");
}

// The client trusts the test authority here, yet this server's certificate was signed by no
// authority at all, so trusting one authority must not loosen the check for other peers.
TEST(HttpsClient, ASelfSignedServerIsRefusedEvenWhenTheClientTrustsATestAuthority) {
    auto& certs = TestCertificates::Get();
    LoopbackHttpsServer server(certs.selfSignedCert, certs.selfSignedKey);
    server.answer({200, "{}", ""});
    auto r = HttpsClient::Get(trusting(server.url()));
    EXPECT_EQ(r.outcome, Outcome::CertificateRejected) << r.error;
    // The refusal comes during the TLS handshake, so the server never gets as far as an HTTP
    // request to count.
    EXPECT_EQ(server.requests(), 0);
}

TEST(HttpsClient, TheTestAuthorityIsNotTrustedUnlessTheClientIsToldTo) {
    LoopbackHttpsServer server;
    HttpsRequest r = trusting(server.url());
    r.caFile.clear(); // the system's authorities only
    EXPECT_EQ(HttpsClient::Get(r).outcome, Outcome::CertificateRejected);
}

TEST(HttpsClient, AServerThatNeverAnswersTimesOutNearTheLimit) {
    SilentServer silent;
    HttpsRequest r = trusting(silent.url());
    // The limit is short to keep the test quick, while the bound below is ten times larger, so a
    // busy machine does not fail it.
    r.timeout = 300ms;
    auto start = std::chrono::steady_clock::now();
    auto response = HttpsClient::Get(r);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.outcome, Outcome::TimedOut) << response.error;
    EXPECT_LT(took, 3s);
}

TEST(HttpsClient, AnAnswerLargerThanTheCapIsCutOffAndReportedTooLarge) {
    LoopbackHttpsServer server;
    server.answer({200, std::string(10 * 1024 * 1024, ' '), ""});
    auto r = HttpsClient::Get(trusting(server.url()));
    EXPECT_EQ(r.outcome, Outcome::TooLarge) << r.error;
    // What had arrived before the cut is dropped, so a caller can't take a truncated body for a
    // whole one.
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpsClient, AddressesThatAreNotHttpsAreNeverTried) {
    // Besides other schemes, the list holds an https address without a host, one with a space in
    // it and an empty one. An attempted exchange would end in some other outcome, so NotHttps
    // shows the address itself was refused.
    for (const char* url : {"http://127.0.0.1:1/config.json", "file:///etc/passwd",
                            "ftp://127.0.0.1/x", "https://", "https://host/a b", ""})
        EXPECT_EQ(HttpsClient::Get(trusting(url)).outcome, Outcome::NotHttps) << url;
}

TEST(HttpsClient, AStopRequestEndsAHangingExchangeLongBeforeItsTimeout) {
    SilentServer silent;
    HttpsRequest r = trusting(silent.url());
    // Far above the 5 s bound below, so a pass can only come from the stop request and not from
    // the timeout.
    r.timeout = 30s;
    // Must be declared before the thread that refers to it: locals are destroyed in reverse order,
    // so the jthread joins while the stop source still exists.
    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    auto start = std::chrono::steady_clock::now();
    auto response = HttpsClient::Get(r, stop.get_token());
    EXPECT_EQ(response.outcome, Outcome::Cancelled) << response.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(HttpsClient, ThrottlingAnswersCarryTheirRetryAfterSeconds) {
    LoopbackHttpsServer server;
    // The third value is the Retry-After text; the client has to turn "90" into the number 90.
    server.answer({429, "", "90"});
    auto r = HttpsClient::Get(trusting(server.url()));
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.retryAfterSeconds, 90);
}

} // namespace
} // namespace wm::test
