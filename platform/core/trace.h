#pragma once
// The QA trace: one JSON line per event worth checking, each with its frame and game time.
// Off unless the app opens a file; recording is then cheap enough to leave in every build.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

class Trace {
public:
    static bool open(const std::string& file);
    static void close();
    static bool enabled();

    // {"frame": N, "time": t, "event": event, ...fields}
    static void record(const std::string& event, nlohmann::json fields = nlohmann::json::object());
    static void setFrame(std::int64_t frame, double gameTime);
};

} // namespace wm
