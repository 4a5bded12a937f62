#include "platform/host/monkey_run.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/tasks/task_errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace wm {

MonkeyRun::MonkeyRun(std::uint64_t seed, int w, int h)
    : input_(seed, w, h), pagesAtStart_(Application::openUrlRequests()),
      taskErrorsAtStart_(TaskErrors::reportedCount()) {
    logListener_ = Log::addListener([this](LogLevel level, std::string_view) {
        if (level == LogLevel::Error || level == LogLevel::Exception) ++errorLines_;
    });
}

MonkeyRun::~MonkeyRun() { Log::removeListener(logListener_); }

void MonkeyRun::feed(Runtime& runtime) { input_.feed(runtime.input()); }

void MonkeyRun::observe(Runtime& runtime) {
    ++frames_;
    const auto& scene = runtime.scenes().activeSceneName();
    if (!lastScene_.empty() && scene != lastScene_) ++sceneChanges_;
    lastScene_ = scene;
    scenes_.insert(scene);
    maxLive_ = std::max(maxLive_, runtime.world().liveObjectCount());
    Application::resetQuit();
}

std::uint64_t MonkeyRun::errors() const {
    return errorLines_ + (TaskErrors::reportedCount() - taskErrorsAtStart_);
}

std::string MonkeyRun::summary() const {
    return fmt::format(
        "monkey: frames={} events={} scenes={} scene_changes={} pages={} max_live_objects={} "
        "errors={}",
        frames_, input_.eventCount(), scenes_.size(), sceneChanges_,
        Application::openUrlRequests() - pagesAtStart_, maxLive_, errors());
}

} // namespace wm
