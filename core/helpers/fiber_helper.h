#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace wm {

class FiberHelper {
public:
    // Completes after `milliseconds` of game time, or quietly at once when `token` is cancelled
    // first; callers pass their own destruction token and simply go on.
    static Task<> DelaySmart(int milliseconds, CancellationToken token = {});
    static Task<> DelaySmart(float milliseconds, CancellationToken token = {});
};

} // namespace wm
