/*
 * Registers a log listener and three runtime callbacks that each write a named record to the
 * trace, and takes them down again in the destructor. The destructor reaches back through
 * runtime_, so the runtime must outlive this object.
 */
#include "platform/host/trace_hooks.h"

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/runtime/runtime.h"

namespace wm {

TraceHooks::TraceHooks(Runtime& runtime) : runtime_(runtime) {
    // With tracing off nothing is connected, and logListener_ keeps its 0, which the destructor
    // reads as no listener.
    if (!Trace::enabled()) return;
    logListener_ = Log::addListener([](LogLevel level, std::string_view message) {
        Trace::record("log", {{"level", logLevelName(level)}, {"message", std::string(message)}});
    });
    runtime.world().onObjectCreated = [](GameObject& o) {
        Trace::record("object_created", {{"name", o.name()}, {"id", o.instanceId()}});
    };
    runtime.world().onObjectDestroyed = [](GameObject& o) {
        Trace::record("object_destroyed", {{"name", o.name()}, {"id", o.instanceId()}});
    };
    runtime.scenes().onSceneActivated = [](const std::string& from, const std::string& to) {
        Trace::record("scene", {{"from", from}, {"to", to}});
    };
}

TraceHooks::~TraceHooks() {
    if (logListener_) Log::removeListener(logListener_);
    runtime_.world().onObjectCreated = nullptr;
    runtime_.world().onObjectDestroyed = nullptr;
    runtime_.scenes().onSceneActivated = nullptr;
}

} // namespace wm
