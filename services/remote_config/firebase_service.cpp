#include "services/remote_config/firebase_service.h"

#include "platform/core/log.h"

namespace wm {

void FirebaseService::TrackEvent(TrackEventCategory category, const std::string& action) {
    Log::info("tracked event {}/{} (not sent: no remote configuration service yet)",
              category == TrackEventCategory::Game ? "Game" : "System", action);
}

} // namespace wm
