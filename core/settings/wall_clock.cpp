/*
 * Gives the real time, or the pinned one while a test has set it. Today builds on Now, so a pin
 * moves the date as well.
 */
#include "core/settings/wall_clock.h"

#include "platform/core/process_state.h"

#include <ctime>

namespace wm {
namespace {
std::optional<WallClock::TimePoint>& pinned() {
    static std::optional<WallClock::TimePoint> now;
    return now;
}
} // namespace

WallClock::TimePoint WallClock::Now() {
    return pinned() ? *pinned() : std::chrono::system_clock::now();
}

std::chrono::year_month_day WallClock::Today() {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    // The tm fields count years from 1900 and months from 0: 124 and 0 become January 2024.
    return std::chrono::year{local.tm_year + 1900} /
           std::chrono::month(unsigned(local.tm_mon + 1)) /
           std::chrono::day(unsigned(local.tm_mday));
}

void WallClock::SetNowForTesting(std::optional<TimePoint> now) {
    pinned() = now;
}

WM_PROCESS_STATE_RESET(WallClock, [] { WallClock::SetNowForTesting(std::nullopt); })

} // namespace wm
