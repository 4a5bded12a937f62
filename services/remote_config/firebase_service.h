#pragma once
// Stand-in for the remote-configuration service's event tracking, so callers can be written
// against it now. It sends nothing and keeps nothing: one information line per event, until
// the remote-configuration service replaces this file.

#include <string>

namespace wm {

enum class TrackEventCategory { Game, System };

class FirebaseService {
public:
    static void TrackEvent(TrackEventCategory category, const std::string& action);
};

} // namespace wm
