#pragma once
// libcurl, opened the first time a request needs it rather than when the game starts: linking it
// (with its TLS, Kerberos, LDAP and SSH libraries) cost every launch several milliseconds.
// A machine without it gets one warning and requests that fail as network errors.

#include <curl/curl.h>
#include <mutex>
#include <string>

namespace wm {

class CurlLibrary {
public:
    // The game's: libcurl.so.4, or the GnuTLS build of it; opened once, on first use.
    static const CurlLibrary& instance();
    // Opens the first of `names` (a ':'-separated list) that loads with every function needed.
    explicit CurlLibrary(const std::string& names);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why it did not load, for the log.
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    // curl_global_init, the first time it is asked for (libcurl counts the calls of each copy).
    void initialiseOnce() const;

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

private:
    bool open(const std::string& name);
    void forget(); // closes a library that lacks a function

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
    mutable std::once_flag initialised_;
};

} // namespace wm
