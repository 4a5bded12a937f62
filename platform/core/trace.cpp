/*
 * Writes events as JSON lines to a file held in shared state, stamping each with the frame and
 * time last given to setFrame. Without an open file a record is dropped, while setFrame still
 * keeps its values.
 */
#include "platform/core/trace.h"

#include <cmath>
#include <fstream>
#include <memory>

namespace wm {
namespace {
struct TraceState {
    std::unique_ptr<std::ofstream> out;
    std::int64_t frame = 0;
    double time = 0;
};
TraceState& state() {
    static TraceState s;
    return s;
}
} // namespace

bool Trace::open(const std::string& file) {
    auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
    if (!*out) return false;
    // Replaced after the new file has opened, so a failed open leaves the current trace running.
    state().out = std::move(out);
    return true;
}

void Trace::close() {
    state().out.reset();
}
bool Trace::enabled() {
    return bool(state().out);
}

void Trace::setFrame(std::int64_t frame, double gameTime) {
    state().frame = frame;
    state().time = gameTime;
}

void Trace::record(const std::string& event, nlohmann::json fields) {
    auto& s = state();
    if (!s.out) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = s.frame;
    // Milliseconds, rounded, so two runs print the same digits.
    line["time"] = std::round(s.time * 1000.0) / 1000.0;
    line["event"] = event;
    // Copied last, so a field named "frame", "time" or "event" replaces the standard value.
    for (auto& [k, v] : fields.items())
        line[k] = v;
    *s.out << line.dump() << '\n';
}

} // namespace wm
