/*
 * Registers the operations of the two test components under the names scene data calls them by.
 * The recorder's receive the raw JSON argument, while the probe's are bound straight to its member
 * functions.
 */
#include "ui_test_recorder.h"

#include "platform/scene/component_registry.h"

namespace wm::test {

WM_REGISTER_COMPONENT(UiCallRecorder, [](auto& t) {
    t.method("Record", [](UiCallRecorder& r, const Json& arg) {
        // dump() writes JSON text, so a string keeps its quotes in the record.
        r.calls.push_back("Record(" + arg.dump() + ")");
    });
    t.method("Switch", [](UiCallRecorder& r, const Json& arg) {
        r.calls.push_back(std::string("Switch(") + (argBool(arg) ? "on" : "off") + ")");
    });
    t.method("Throw", [](UiCallRecorder&, const Json& arg) {
        (void)arg.get<std::string>(); // a careless operation: throws on anything but a string
    });
})

WM_REGISTER_COMPONENT(UiOperationProbe, [](auto& t) {
    t.method("Ping", &UiOperationProbe::Ping);
    t.method("Say", &UiOperationProbe::Say);
})

} // namespace wm::test
