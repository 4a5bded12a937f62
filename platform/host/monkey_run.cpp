/*
 * Feeds random input to the game and gathers what the run did into counters and a one-line
 * summary. Each frame needs feed before it and observe after it, while a log listener counts error
 * lines in between. Totals kept elsewhere in the process are noted at the start, so the results
 * cover this run alone.
 */
#include "platform/host/monkey_run.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/tasks/task_errors.h"

#include <algorithm>
#include <fmt/format.h>
#include <sstream>

namespace wm {
namespace {

std::vector<std::string> readExpectedOfflineErrors() {
    std::vector<std::string> prefixes;
    auto text = Resources::readText(Resources::root() / "config" / "expected_offline_errors.txt");
    // Without the file the list is empty, and every error line then counts as a real error.
    if (!text) return prefixes;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') prefixes.push_back(line);
    return prefixes;
}

} // namespace

MonkeyRun::MonkeyRun(std::uint64_t seed, int w, int h)
    : input_(seed, w, h), pagesAtStart_(Application::openUrlRequests()),
      expectedPrefixes_(readExpectedOfflineErrors()),
      taskErrorsAtStart_(TaskErrors::reportedCount()) {
    // The listener holds `this`, which is why the class cannot be copied and the destructor has to
    // remove it.
    logListener_ = Log::addListener([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error && level != LogLevel::Exception) return;
        bool expected = std::any_of(expectedPrefixes_.begin(), expectedPrefixes_.end(),
                                    [&](const std::string& p) { return line.starts_with(p); });
        ++(expected ? expectedLines_ : errorLines_);
    });
}

MonkeyRun::~MonkeyRun() {
    Log::removeListener(logListener_);
}

void MonkeyRun::feed(Runtime& runtime) {
    input_.feed(runtime.input());
}

void MonkeyRun::observe(Runtime& runtime) {
    ++frames_;
    const auto& scene = runtime.scenes().activeSceneName();
    // The first scene seen is not a change. Scenes A, A, B, A over four frames give two changes
    // and two distinct scenes.
    if (!lastScene_.empty() && scene != lastScene_) ++sceneChanges_;
    lastScene_ = scene;
    scenes_.insert(scene);
    maxLive_ = std::max(maxLive_, runtime.world().liveObjectCount());
    Application::resetQuit();
}

std::uint64_t MonkeyRun::errors() const {
    // Adds failed sequences since the start to the unexpected error lines: 2 lines, with the task
    // count gone from 3 to 5, make 4.
    return errorLines_ + (TaskErrors::reportedCount() - taskErrorsAtStart_);
}

std::string MonkeyRun::summary() const {
    return fmt::format(
        "monkey: frames={} events={} scenes={} scene_changes={} pages={} max_live_objects={} "
        "errors={} expected_offline_errors={}",
        frames_, input_.eventCount(), scenes_.size(), sceneChanges_,
        Application::openUrlRequests() - pagesAtStart_, maxLive_, errors(), expectedLines_);
}

} // namespace wm
