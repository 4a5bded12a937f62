/*
 * Runs an httplib TLS server on its own thread, and a bare socket that listens without answering.
 * The constructor installs the handler, binds, starts the thread and waits for it, so url() works
 * as soon as construction ends. The handler and the test share the answer under a mutex and the
 * request count as an atomic, so a test may change the answer between requests.
 */
#include "harness/loopback_https_server.h"

#include "harness/test_certificates.h"

#include <arpa/inet.h>
#include <chrono>
#include <httplib.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace wm::test {

LoopbackHttpsServer::LoopbackHttpsServer()
    : LoopbackHttpsServer(TestCertificates::Get().signedCert, TestCertificates::Get().signedKey) {}

LoopbackHttpsServer::LoopbackHttpsServer(const std::filesystem::path& cert,
                                         const std::filesystem::path& key)
    : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())) {
    if (!server_->is_valid()) throw std::runtime_error("test server has no usable certificate");
    server_->Get(".*", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        std::lock_guard lock(mutex_);
        res.status = answer_.status;
        if (!answer_.retryAfter.empty()) res.set_header("Retry-After", answer_.retryAfter);
        res.set_content(answer_.body, "application/json");
    });
    // Binding happens here rather than on the thread, so port_ is set before url() can be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    server_->stop();
    // The handler uses mutex_ and answer_ through `this`, so the thread has to end before the
    // members are destroyed.
    if (thread_.joinable()) thread_.join();
}

void LoopbackHttpsServer::answer(Answer a) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(a);
}

std::string LoopbackHttpsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

SilentServer::SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(socket_, 8) != 0)
        throw std::runtime_error("silent server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

SilentServer::~SilentServer() {
    if (socket_ >= 0) ::close(socket_);
}

std::string SilentServer::url() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/config.json";
}

} // namespace wm::test
