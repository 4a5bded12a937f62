/*
 * Turns the reported visibility into pause and resume steps, acting on the changes alone.
 */
#include "platform/host/away_pause.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace wm {

bool AwayPause::update(bool inView) {
    // Equal here means no change: in view and not away, or the reverse.
    if (inView == !away_) return inView;
    away_ = !inView;
    if (auto* audio = runtime_.system<AudioSystem>()) audio->setSuspended(away_);
    if (away_)
        Log::info("window out of sight: game paused");
    else
        Log::info("window back in sight: game resumed");
    return inView;
}

} // namespace wm
