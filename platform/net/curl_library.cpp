/*
 * Loads libcurl at run time and fills a table of function pointers from it. The constructor tries
 * the names in order and stops at the first library that open accepts; open looks up the functions
 * and calls forget to undo a library that lacks one. If none is accepted, the object still exists,
 * with loaded() false and error() giving the reasons. A caller checks loaded(), then runs
 * initialiseOnce before easyInit.
 */
#include "platform/net/curl_library.h"

#include "platform/core/log.h"

#include <dlfcn.h>
#include <sstream>

namespace wm {

namespace {
constexpr const char* kGameLibraries = "libcurl.so.4:libcurl-gnutls.so.4";

template <class F>
bool resolve(void* handle, const char* symbol, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(handle, symbol));
    if (!out) missing += std::string(missing.empty() ? "" : ", ") + symbol;
    return out != nullptr;
}
} // namespace

// Never closed: a worker may still be in a request while the process ends.
const CurlLibrary& CurlLibrary::instance() {
    static const auto* library = new CurlLibrary(kGameLibraries);
    return *library;
}

CurlLibrary::CurlLibrary(const std::string& names) {
    std::stringstream list(names);
    std::string name, why;
    while (std::getline(list, name, ':')) {
        if (name.empty()) continue;
        if (open(name)) {
            Log::info("opened {} for HTTPS requests", name);
            return;
        }
        why += (why.empty() ? "" : "; ") + error_;
    }
    // The reasons are empty here when the list held no name at all, as with "" or "::".
    error_ = why.empty() ? "no library named" : why;
    Log::warning("no HTTPS library ({}): network requests fail", error_);
}

// Left open: once initialised, its TLS library keeps process-wide state that must stay mapped.
CurlLibrary::~CurlLibrary() = default;

bool CurlLibrary::open(const std::string& name) {
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a request; RTLD_LOCAL
    // keeps libcurl's symbols from being used by libraries loaded later.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error_ = why ? why : name + ": cannot be opened";
        return false;
    }
    handle_ = handle;
    std::string missing;
    bool all = resolve(handle, "curl_global_init", globalInit, missing);
    // resolve stands left of && so that it runs even after an earlier miss; the message then lists
    // all the missing functions.
    all = resolve(handle, "curl_easy_init", easyInit, missing) && all;
    all = resolve(handle, "curl_easy_cleanup", easyCleanup, missing) && all;
    all = resolve(handle, "curl_easy_setopt", easySetopt, missing) && all;
    all = resolve(handle, "curl_easy_perform", easyPerform, missing) && all;
    all = resolve(handle, "curl_easy_getinfo", easyGetinfo, missing) && all;
    all = resolve(handle, "curl_easy_strerror", easyStrerror, missing) && all;
    if (!all) {
        error_ = name + " lacks " + missing;
        forget();
        return false;
    }
    name_ = name;
    error_.clear();
    return true;
}

// Needs a loaded library: globalInit is null otherwise.
void CurlLibrary::initialiseOnce() const {
    std::call_once(initialised_, [this] { globalInit(CURL_GLOBAL_DEFAULT); });
}

// The pointers are cleared with the handle because they lead into code that dlclose may unmap.
void CurlLibrary::forget() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    globalInit = nullptr;
    easyInit = nullptr;
    easyCleanup = nullptr;
    easySetopt = nullptr;
    easyPerform = nullptr;
    easyGetinfo = nullptr;
    easyStrerror = nullptr;
}

} // namespace wm
