#include "shell/child_lock/lock_task_mode.h"

#include "core/events/event_aggregator.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/pinning/screen_pinning.h"

namespace wm {

namespace {
bool report(const ScreenPinning::Failure& failure) {
    if (!failure) return true;
    LockTaskMode::ErrorMsg = *failure;
    Log::error("{}", *failure);
    return false;
}
} // namespace

bool LockTaskMode::Lock() {
    ErrorMsg.clear();
    // A refused close of the window is one more attempt to leave: show the adult the lock.
    ScreenPinning::setCloseRefusedHandler(
        [] { Events::EventAggregator::Instance().PublishEvent(Events::ShowLockInformation{}); });
    return report(ScreenPinning::current().pin());
}

bool LockTaskMode::Unlock() {
    ErrorMsg.clear();
    return report(ScreenPinning::current().unpin());
}

WM_PROCESS_STATE_RESET(LockTaskMode, [] { LockTaskMode::ErrorMsg.clear(); })

} // namespace wm
