#pragma once
// One visited screen of the usage history.

#include <chrono>
#include <string>

namespace wm {

struct ScreenChangeHistory {
    std::chrono::system_clock::time_point Date; // UTC, when the screen was entered
    std::string ScreenName;
    double DurationInSec = 0; // 0 until the next screen is entered
};

} // namespace wm
