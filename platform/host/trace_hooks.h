#pragma once

namespace wm {

class Runtime;

// Sends scene changes, object creation and destruction and log lines to the trace.
class TraceHooks {
public:
    explicit TraceHooks(Runtime& runtime);
    ~TraceHooks();
    TraceHooks(const TraceHooks&) = delete;
    TraceHooks& operator=(const TraceHooks&) = delete;

private:
    Runtime& runtime_;
    int logListener_ = 0;
};

} // namespace wm
