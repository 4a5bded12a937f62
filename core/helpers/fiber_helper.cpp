/*
 * Both overloads end in one scheduler delay in seconds, 1500 ms giving 1.5; whole milliseconds
 * stay exact in float up to 16,777,216.
 */
#include "core/helpers/fiber_helper.h"

#include "platform/tasks/scheduler.h"

namespace wm {

Task<> FiberHelper::DelaySmart(int milliseconds, CancellationToken token) {
    return DelaySmart(float(milliseconds), std::move(token));
}

Task<> FiberHelper::DelaySmart(float milliseconds, CancellationToken token) {
    return Scheduler::current().delay(double(milliseconds) / 1000.0, std::move(token));
}

} // namespace wm
