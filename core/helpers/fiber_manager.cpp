/*
 * Sets up task error reporting at start: the level becomes Warning, and the handler logs one fixed
 * line whatever the message.
 */
#include "core/helpers/fiber_manager.h"

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/tasks/task_errors.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(FiberManager)

void FiberManager::Start() {
    TaskErrors::setLogLevel(LogLevel::Warning);
    TaskErrors::setHandler([](const std::string&) { Log::info("aaa"); });
}

} // namespace wm
