#pragma once
// An on-screen view of the log: every message written while the component is enabled is
// appended to its text in the next frame; the oldest lines go once it holds kMaxLines.

#include "platform/core/log.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

#include <deque>
#include <memory>
#include <string>

namespace wm {

class UiText;

class LogDisplayController : public Component {
public:
    static constexpr std::size_t kMaxLines = 30;

    Ref<UiText> Text;

    void HandleLog(const std::string& logString, const std::string& stackTrace, LogLevel type);

    const std::string& output() const { return _output; }
    const std::string& stack() const { return _stack; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Inbox; // filled on any thread, read on the main one
    void showLines() const;

    std::string _output, _stack;
    std::deque<std::string> _lines;
    std::shared_ptr<Inbox> _inbox;
    int _listener = 0;
};

} // namespace wm
