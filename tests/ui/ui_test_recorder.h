#pragma once
// A component whose UI actions record what scene data made them do.

#include "platform/objects/component.h"

#include <string>
#include <vector>

namespace wm::test {

struct UiCallRecorder : Component {
    std::vector<std::string> calls; // "Action(argument as JSON)"
};

// Operations registered with the component itself rather than as UI actions.
struct UiOperationProbe : Component {
    std::vector<std::string> heard;
    void Ping() { heard.push_back("Ping"); }
    void Say(const std::string& what) { heard.push_back("Say " + what); }
};

} // namespace wm::test
