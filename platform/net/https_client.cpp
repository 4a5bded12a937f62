/*
 * Runs one blocking GET through libcurl and turns the result into an HttpsResponse. Get refuses an
 * unsuitable address, then hands libcurl a Transfer from its own stack, which onBody fills and
 * onProgress asks about a stop request. When the transfer fails, outcomeOf picks the Outcome; when
 * it completes, any HTTP status, even 404, counts as Answered.
 */
#include "platform/net/https_client.h"

#include "platform/core/text.h"
#include "platform/net/curl_library.h"

#include <curl/curl.h>
#include <memory>

namespace wm {
namespace {

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
    std::stop_token stop;
};

// Takes a piece whole or not at all, so body never exceeds limit. With a limit of 10 and 8 bytes
// held, 2 more fit exactly, while 3 more set tooLarge and stop the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t.body.size() + n > t.limit) {
        t.tooLarge = true;
        return 0; // ends the transfer
    }
    t.body.append(data, n);
    return n;
}

// A non-zero result makes libcurl give up with CURLE_ABORTED_BY_CALLBACK, which outcomeOf reports
// as Cancelled.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

HttpsResponse failed(HttpsResponse::Outcome outcome, std::string error) {
    HttpsResponse r;
    r.outcome = outcome;
    r.error = std::move(error);
    return r;
}

HttpsResponse::Outcome outcomeOf(CURLcode code, const Transfer& t) {
    using O = HttpsResponse::Outcome;
    // Comes before the switch because a transfer ended by onBody carries libcurl's general write
    // error, which would otherwise read as NetworkError.
    if (t.tooLarge) return O::TooLarge;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return O::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK:
        return O::Cancelled;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return O::CertificateRejected;
    default:
        return O::NetworkError;
    }
}

} // namespace

bool HttpsClient::IsHttpsUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || !text::startsWithIgnoreCase(url, scheme)) return false;
    // Spaces, control characters and DEL are refused. The unsigned type matters: as a negative
    // signed char, a byte of 0x80 or more would count as below ' '.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

HttpsResponse HttpsClient::Get(const HttpsRequest& request, std::stop_token stop) {
    // Checked before instance(), so a refused address does not cause libcurl to be opened.
    if (!IsHttpsUrl(request.url))
        return failed(HttpsResponse::Outcome::NotHttps, "not an https address");
    return Get(request, stop, CurlLibrary::instance());
}

HttpsResponse HttpsClient::Get(const HttpsRequest& request, std::stop_token stop,
                               const CurlLibrary& library) {
    if (!IsHttpsUrl(request.url))
        return failed(HttpsResponse::Outcome::NotHttps, "not an https address");
    if (!library.loaded())
        return failed(HttpsResponse::Outcome::NetworkError, "no HTTPS library: " + library.error());
    const CurlLibrary* lib = &library;
    library.initialiseOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib->easyInit(), lib->easyCleanup);
    if (!curl) return failed(HttpsResponse::Outcome::NetworkError, "no transfer handle");

    Transfer t;
    t.limit = request.maxBodyBytes;
    t.stop = stop;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    lib->easySetopt(c, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect comes back as an answer with its own 3xx status, so ok() is false for it.
    lib->easySetopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) lib->easySetopt(c, CURLOPT_CAINFO, request.caFile.c_str());
    lib->easySetopt(c, CURLOPT_NOSIGNAL, 1L); // we run on worker threads
    lib->easySetopt(c, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    lib->easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeout.count()));
    // Lets libcurl refuse early when the server announces too large a size; onBody enforces the
    // limit when no size is announced.
    lib->easySetopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
    lib->easySetopt(c, CURLOPT_WRITEFUNCTION, onBody);
    lib->easySetopt(c, CURLOPT_WRITEDATA, &t);
    // libcurl calls onProgress only while NOPROGRESS is off; without this line a stop request
    // would go unnoticed.
    lib->easySetopt(c, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(c, CURLOPT_XFERINFODATA, &t);
    lib->easySetopt(c, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = lib->easyPerform(c);
    if (code == CURLE_FILESIZE_EXCEEDED) t.tooLarge = true;
    if (code != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the general text for the code serves.
        std::string why = errorText[0] ? errorText : lib->easyStrerror(code);
        if (t.tooLarge)
            why = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        return failed(outcomeOf(code, t), std::move(why));
    }
    HttpsResponse r;
    r.outcome = HttpsResponse::Outcome::Answered;
    lib->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_off_t retryAfter = 0;
    // libcurl gives 0 when the answer has no Retry-After header, so retryAfterSeconds then stays
    // empty.
    if (lib->easyGetinfo(c, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
        r.retryAfterSeconds = long(retryAfter);
    r.body = std::move(t.body);
    return r;
}

} // namespace wm
