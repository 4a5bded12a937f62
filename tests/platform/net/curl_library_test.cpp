// libcurl is opened by the first request, not linked: a launch does not pay for loading it and
// its TLS libraries, and a machine without it gets failed requests instead of a game that cannot
// start.

#include "harness/loopback_https_server.h"
#include "harness/test_certificates.h"
#include "platform/net/curl_library.h"
#include "platform/net/https_client.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace wm::test {
namespace {

using namespace std::chrono_literals;
using Outcome = HttpsResponse::Outcome;

bool curlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}

// Read while the process starts, before any test can have made a request.
const bool curlMappedAtStart = curlMapped();

TEST(CurlLibrary, IsNotLoadedWithTheProgramButByItsFirstRequest) {
    EXPECT_FALSE(curlMappedAtStart) << "libcurl is linked again: every launch loads it";
    LoopbackHttpsServer server;
    server.answer({200, "{}", ""});
    auto r = HttpsClient::Get(trusting(server.url()));
    EXPECT_EQ(r.outcome, Outcome::Answered) << r.error;
    EXPECT_TRUE(CurlLibrary::instance().loaded()) << CurlLibrary::instance().error();
    EXPECT_TRUE(curlMapped());
}

TEST(CurlLibrary, OpensTheFirstUsableLibraryOfItsList) {
    struct Case {
        const char* names;
        bool loads;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"libcurl.so.4", true, ""},
        {"libwm-no-such-curl.so.1:libcurl.so.4", true, ""},
        {"libwm-no-such-curl.so.1", false, "libwm-no-such-curl.so.1"},
        {"libz.so.1", false, "lacks curl_global_init"}, // a library, but not libcurl
        {"", false, "no library"},
    };
    for (const auto& c : cases) {
        CurlLibrary library(c.names);
        EXPECT_EQ(library.loaded(), c.loads) << c.names << ": " << library.error();
        EXPECT_NE(library.error().find(c.errorMentions), std::string::npos)
            << c.names << ": " << library.error();
        if (c.loads) EXPECT_NE(library.easyPerform, nullptr) << c.names;
    }
}

TEST(CurlLibrary, WithoutTheLibraryARequestFailsAsANetworkErrorSayingWhy) {
    LoopbackHttpsServer server;
    server.answer({200, "{}", ""});
    CurlLibrary missing("libwm-no-such-curl.so.1");
    auto r = HttpsClient::Get(trusting(server.url()), {}, missing);
    EXPECT_EQ(r.outcome, Outcome::NetworkError);
    EXPECT_NE(r.error.find("no HTTPS library"), std::string::npos) << r.error;
    EXPECT_EQ(server.requests(), 0);
    // The address is still checked first.
    EXPECT_EQ(HttpsClient::Get(trusting("http://127.0.0.1:1/x"), {}, missing).outcome,
              Outcome::NotHttps);
}

} // namespace
} // namespace wm::test
