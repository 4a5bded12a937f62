/*
 * Lets a later launch find the copy already running and ask it to come forward. claim() tries to
 * bind the name; if that fails, askRunningCopy() connects to the holder and sends kRaise, which
 * the holder picks up in raiseRequested() through listener_. When no copy can be reached, claim()
 * answers First, so the game starts rather than refuses. Outside Linux it always answers First.
 */
#include "platform/host/single_instance.h"

#include "platform/core/log.h"

#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

#ifdef __linux__
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace wm {

namespace {
constexpr char kRaise[] = "raise";

#ifdef __linux__
// Abstract socket address: a leading zero byte, then the name (not NUL-terminated).
socklen_t abstractAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::size_t n = std::min(name.size(), sizeof addr.sun_path - 1);
    std::memcpy(addr.sun_path + 1, name.data(), n);
    // The length marks where the name ends, as no NUL does. With sun_path at offset 2, the 18
    // characters of wobbly-meadow-1000 give 2 + 1 + 18 = 21.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

bool peerIsUs(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}
#endif
} // namespace

// A WM_INSTANCE value that is empty or has 90 or more characters is ignored.
std::string SingleInstance::defaultName() {
    // Scripted checks of the desktop behaviour run their copies under a name of their own.
    if (const char* own = std::getenv(kNameVariable); own && *own && std::strlen(own) < 90)
        return own;
#ifdef __linux__
    return fmt::format("wobbly-meadow-{}", getuid());
#else
    return "wobbly-meadow";
#endif
}

SingleInstance::SingleInstance(std::string name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
#ifdef __linux__
    if (listener_ >= 0) close(listener_);
#endif
}

#ifdef __linux__

SingleInstance::Claim SingleInstance::claim() {
    sockaddr_un addr;
    socklen_t len = abstractAddress(name_, addr);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Log::warning("single instance: no socket ({}); running anyway", std::strerror(errno));
        return Claim::First;
    }
    // bind() is the test itself: the kernel gives an address to one socket at a time, so two
    // launches at once cannot both win.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(fd, 4) == 0) {
        listener_ = fd;
        return Claim::First;
    }
    close(fd);
    if (askRunningCopy()) return Claim::Another;
    Log::warning("single instance: the name '{}' is held by something else; running anyway", name_);
    return Claim::First;
}

// The connection and the five bytes wait in the kernel until the holder accepts, so this need not
// wait for the holder's next frame.
bool SingleInstance::askRunningCopy() {
    sockaddr_un addr;
    socklen_t len = abstractAddress(name_, addr);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool asked = connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && peerIsUs(fd) &&
                 write(fd, kRaise, sizeof kRaise - 1) == ssize_t(sizeof kRaise - 1);
    close(fd);
    return asked;
}

bool SingleInstance::raiseRequested() {
    if (listener_ < 0) return false;
    bool raise = false;
    for (;;) {
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        // Only this user's launches may move the window; read a few bytes at most.
        char buf[sizeof kRaise] = {};
        // The accepted socket does not inherit the listener's non-blocking mode, so the timeout
        // limits the wait for a silent peer to 0.1 s.
        timeval wait{0, 100'000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ssize_t n = peerIsUs(fd) ? read(fd, buf, sizeof kRaise - 1) : -1;
        if (n == ssize_t(sizeof kRaise - 1) && std::memcmp(buf, kRaise, sizeof kRaise - 1) == 0)
            raise = true;
        close(fd);
    }
    return raise;
}

#else

SingleInstance::Claim SingleInstance::claim() {
    return Claim::First;
}
bool SingleInstance::askRunningCopy() {
    return false;
}
bool SingleInstance::raiseRequested() {
    return false;
}

#endif

} // namespace wm
