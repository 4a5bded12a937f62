/*
 * Registers the probe with its two fields and hands tests the journal that every probe in the
 * process writes to.
 */
#include "harness/lifecycle_probe.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm::test {

WM_REGISTER_COMPONENT(LifecycleProbe, [](auto& t) {
    t.field("Label", &LifecycleProbe::Label);
    t.field("RecordFrames", &LifecycleProbe::RecordFrames);
})

LifecycleProbe* LifecycleProbe::attach(GameObject& object, std::string label, bool recordFrames) {
    auto p = std::make_shared<LifecycleProbe>();
    // Label and RecordFrames are set before attachComponent because note() reads the label at the
    // moment of each call, so a label set later would be missing from any call made while
    // attaching.
    p->Label = std::move(label);
    p->RecordFrames = recordFrames;
    auto* raw = p.get();
    object.attachComponent(std::move(p));
    return raw;
}

std::vector<std::string>& LifecycleProbe::journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> LifecycleProbe::transitions() {
    std::vector<std::string> out;
    for (auto& l : journal())
        if (!l.ends_with(".Update") && !l.ends_with(".FixedUpdate") && !l.ends_with(".LateUpdate"))
            out.push_back(l);
    return out;
}

} // namespace wm::test
