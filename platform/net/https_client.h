#pragma once
// A plain GET over HTTPS with the peer's certificate and host name always checked. Only https
// addresses are tried, redirects are not followed, the answer's size is capped and the whole
// exchange has a time limit. Blocking: call it from a worker thread (see WorkerJob), never
// from the frame.

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

namespace wm {

class CurlLibrary;

struct HttpsRequest {
    std::string url;
    std::chrono::milliseconds timeout{10000}; // connect, handshake and answer together
    std::size_t maxBodyBytes = 256 * 1024;
    // PEM file of the authorities to trust instead of the system's (a test's own authority).
    std::string caFile;
};

struct HttpsResponse {
    enum class Outcome {
        Answered,            // an HTTP answer arrived; see status
        NotHttps,            // the address was refused before any connection
        CertificateRejected, // the peer could not prove who it is
        TimedOut,
        TooLarge,
        Cancelled,
        NetworkError,
    };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;
    std::string body;
    std::optional<long> retryAfterSeconds;
    std::string error; // a short description for the log when not answered

    bool ok() const { return outcome == Outcome::Answered && status == 200; }
};

class HttpsClient {
public:
    static HttpsResponse Get(const HttpsRequest& request, std::stop_token stop = {});
    // The same through a given copy of the library (the game's is CurlLibrary::instance()).
    static HttpsResponse Get(const HttpsRequest& request, std::stop_token stop,
                             const CurlLibrary& library);
    static bool IsHttpsUrl(const std::string& url);
};

} // namespace wm
