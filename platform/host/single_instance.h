#pragma once
// One copy of the game per user: the first copy claims a name; a later launch finds it, asks it
// to come to the front and stops, so a child never hears two sets of music.
//
// On Linux the name is an abstract local socket ("wobbly-meadow-<uid>" by default): it vanishes
// with the process that holds it, so a crash leaves nothing stale behind. A listener owned by
// another user is never trusted; the game then simply runs on its own.

#include <memory>
#include <string>

namespace wm {

class SingleInstance {
public:
    enum class Claim {
        First,   // this copy holds the name; poll raiseRequested() every frame
        Another, // a copy already runs and was asked to come forward
    };

    // The name for this user's copies of the game, or the one WM_INSTANCE gives.
    static std::string defaultName();
    static constexpr const char* kNameVariable = "WM_INSTANCE";

    explicit SingleInstance(std::string name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Claim claim();
    // True once for every later launch since the last call. Never blocks.
    bool raiseRequested();

private:
    bool askRunningCopy();
    std::string name_;
    int listener_ = -1;
};

} // namespace wm
