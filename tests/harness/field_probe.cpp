/*
 * Registers FieldProbe with each member under its own name, so loader tests can fill them from
 * scene data.
 */
#include "harness/field_probe.h"

#include "platform/scene/component_registry.h"

namespace wm::test {

WM_REGISTER_COMPONENT(FieldProbe, [](auto& t) {
    t.field("Flag", &FieldProbe::Flag);
    t.field("Count", &FieldProbe::Count);
    t.field("Speed", &FieldProbe::Speed);
    t.field("Title", &FieldProbe::Title);
    t.field("Offset", &FieldProbe::Offset);
    t.field("Spot", &FieldProbe::Spot);
    t.field("Tint", &FieldProbe::Tint);
    // Read by the names listed for Mood in the header; a new mood needs one there.
    t.field("Feeling", &FieldProbe::Feeling);
    t.field("Steps", &FieldProbe::Steps);
    t.field("Limit", &FieldProbe::Limit);
    t.field("Target", &FieldProbe::Target);
    t.field("Buddy", &FieldProbe::Buddy);
    t.field("Spawn", &FieldProbe::Spawn);
})

} // namespace wm::test
