#include "shell/diagnostics/log_display_controller.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/ui_text.h"

#include <mutex>
#include <vector>

namespace wm {

// Messages wait here until the view's next frame: the log may be written from any thread, and
// in the middle of drawing a text, so the view's text is only changed from its own Update.
// Shared with the listener, so a message arriving while the view goes away lands in memory
// that still exists.
struct LogDisplayController::Inbox {
    std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> pending;
};

void LogDisplayController::OnEnable() {
    _inbox = std::make_shared<Inbox>();
    _listener = Log::addListener([inbox = _inbox](LogLevel level, std::string_view message) {
        std::lock_guard lock(inbox->mutex);
        inbox->pending.emplace_back(level, std::string(message));
    });
}

void LogDisplayController::OnDisable() {
    Log::removeListener(_listener);
    _listener = 0;
}

void LogDisplayController::Update() {
    if (!_inbox) return;
    std::vector<std::pair<LogLevel, std::string>> arrived;
    {
        std::lock_guard lock(_inbox->mutex);
        arrived.swap(_inbox->pending);
    }
    for (auto& [level, message] : arrived)
        HandleLog(message, {}, level);
}

void LogDisplayController::HandleLog(const std::string& logString, const std::string& stackTrace,
                                     LogLevel) {
    _output = logString;
    _stack = stackTrace;
    _lines.push_back(logString);
    while (_lines.size() > kMaxLines)
        _lines.pop_front();
    showLines();
}

void LogDisplayController::showLines() const {
    auto text = Text.lock();
    if (!text) return;
    std::string all;
    for (const auto& line : _lines)
        all += "\n" + line;
    text->text = std::move(all);
}

WM_REGISTER_COMPONENT(LogDisplayController,
                      [](auto& t) { t.field("Text", &LogDisplayController::Text); })

} // namespace wm
