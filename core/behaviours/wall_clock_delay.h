#pragma once
// The behaviours time their steps in wall-clock milliseconds: a paused or slowed game does not
// hold them. The continuation still runs on the main thread, from the frame loop.

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace wm {

class WallClockDelay {
public:
    // Completes after `milliseconds` (at once for 0 or less, so an undelayed step is not put
    // off to the next frame), or as soon as `token` is cancelled.
    static Task<> Wait(int milliseconds, CancellationToken token);
};

} // namespace wm
