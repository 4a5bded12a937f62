/*
 * Turns milliseconds into the scheduler's seconds, 250 becoming 0.25, and asks for its realtime
 * base instead of the default.
 */
#include "core/behaviours/wall_clock_delay.h"

#include "platform/tasks/scheduler.h"

namespace wm {

Task<> WallClockDelay::Wait(int milliseconds, CancellationToken token) {
    if (milliseconds <= 0) return Task<>::completed();
    return Scheduler::current().delay(milliseconds / 1000.0, std::move(token),
                                      Scheduler::TimeBase::Realtime);
}

} // namespace wm
