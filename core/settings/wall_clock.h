#pragma once
// Calendar time for the settings (first-run date, time since the last interstitial). Game time
// lives in the platform Clock; this one is the real date, which tests may pin.

#include <chrono>
#include <optional>

namespace wm {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // The local calendar date of Now().
    static std::chrono::year_month_day Today();
    // Pins Now() (tests); no value follows the system clock again.
    static void SetNowForTesting(std::optional<TimePoint> now);
};

} // namespace wm
