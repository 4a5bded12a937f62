#pragma once
// Keeps the game on the screen while a child plays: nothing the child presses (a system
// shortcut, the back key, the window's close box) takes the game away. One service is installed
// for the run; the default one has no screen to pin and says so.
//
// Callers: pin() and unpin() return an empty optional when they worked, else the reason. While
// pinned, the host refuses to close the window and calls the close-refused handler instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wm {

class ScreenPinning {
public:
    using Failure = std::optional<std::string>; // empty: it worked

    virtual ~ScreenPinning() = default;
    virtual Failure pin() = 0;
    virtual Failure unpin() = 0;
    virtual bool isPinned() const = 0;

    // The service of this run; never null.
    static ScreenPinning& current();
    // Null puts the default (unavailable) service back.
    static void install(std::shared_ptr<ScreenPinning> service);

    // What the game does when a close request was refused (it shows the lock).
    static void setCloseRefusedHandler(std::function<void()> handler);
    // The host refused to close the window; true when pinned (the close must not happen).
    static bool refuseClose();

    // The run was started with the lock on (--locked): the first lock in a scene takes it.
    static void requestPinAtStart(bool on);
    // True once after requestPinAtStart(true).
    static bool takePinAtStartRequest();
};

} // namespace wm
