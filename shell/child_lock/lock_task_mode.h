#pragma once
// The bridge from the child lock to the platform's screen pinning. A failure keeps the
// platform's message in ErrorMsg and logs it as an error.

#include <string>

namespace wm {

class LockTaskMode {
public:
    static inline std::string ErrorMsg; // of the last failure; empty after a success

    static bool Lock();
    static bool Unlock();
};

} // namespace wm
