#pragma once
// A component that writes "<Label>.<Call>" to one shared journal for every lifecycle call it
// receives, so a test can read back the order the engine made them in.

#include "platform/objects/component.h"

#include <memory>
#include <string>
#include <vector>

namespace wm::test {

class LifecycleProbe : public Component {
public:
    std::string Label = "probe";
    bool RecordFrames = true; // Update, FixedUpdate and LateUpdate too

    // A probe on `object`, labelled before its first call.
    static LifecycleProbe* attach(GameObject& object, std::string label, bool recordFrames = false);

    static std::vector<std::string>& journal();
    // The journal without the per-frame calls.
    static std::vector<std::string> transitions();

protected:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { frameNote("Update"); }
    void FixedUpdate() override { frameNote("FixedUpdate"); }
    void LateUpdate() override { frameNote("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* call) { journal().push_back(Label + "." + call); }
    void frameNote(const char* call) {
        if (RecordFrames) note(call);
    }
};

} // namespace wm::test
