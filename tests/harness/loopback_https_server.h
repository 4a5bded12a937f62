#pragma once
// A real HTTPS server on 127.0.0.1 for one test, on a free port, answering every GET with what
// the test set; and a server that takes connections and never answers.

#include "harness/test_certificates.h"
#include "platform/net/https_client.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace wm::test {

// A GET of `url` that trusts only the test authority, and waits 2 s at most.
inline HttpsRequest trusting(const std::string& url) {
    HttpsRequest r;
    r.url = url;
    r.timeout = std::chrono::milliseconds(2000);
    r.caFile = TestCertificates::Get().authority.string();
    return r;
}

class LoopbackHttpsServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string retryAfter; // header value, when set
    };

    LoopbackHttpsServer(const std::filesystem::path& cert, const std::filesystem::path& key);
    // Signed by the test authority.
    LoopbackHttpsServer();
    ~LoopbackHttpsServer();

    void answer(Answer a);
    std::string url(const std::string& path = "/config.json") const;
    int requests() const { return requests_; }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Answer answer_;
    std::atomic<int> requests_{0};
};

// Listens on 127.0.0.1 and never accepts: connections wait in the backlog, unanswered.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string url() const;

private:
    int socket_ = -1;
    int port_ = 0;
};

} // namespace wm::test
