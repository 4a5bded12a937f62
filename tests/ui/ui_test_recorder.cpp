#include "ui_test_recorder.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/ui_action_registry.h"

namespace wm::test {

WM_REGISTER_COMPONENT_NO_FIELDS(UiCallRecorder)

WM_REGISTER_COMPONENT(UiOperationProbe, [](auto& t) {
    t.method("Ping", &UiOperationProbe::Ping);
    t.method("Say", &UiOperationProbe::Say);
})

WM_UI_ACTIONS(UiCallRecorder, [](auto& a) {
    a.action("Record", [](UiCallRecorder& r, const nlohmann::json& arg) {
        r.calls.push_back("Record(" + arg.dump() + ")");
    });
    a.action("Switch", [](UiCallRecorder& r, const nlohmann::json& arg) {
        r.calls.push_back(std::string("Switch(") + (uiArgBool(arg) ? "on" : "off") + ")");
    });
    a.action("Throw", [](UiCallRecorder&, const nlohmann::json& arg) {
        (void)arg.get<std::string>(); // a careless action: throws on anything but a string
    });
})

} // namespace wm::test
