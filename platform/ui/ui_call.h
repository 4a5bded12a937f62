#pragma once
// One operation a UI event calls, as scene data writes it:
//   {"target": "Canvas/Options", "call": "OptionsManager.ToggleSound"}
//   {"target": "GameManager", "call": "GameManager.OpenOtherGamePage", "argument": "..."}
// The target is an object path like any reference; the call names a component type on it and
// one of its methods registered with the component (ComponentRegistry). Checked when the scene
// loads; the argument is the call's own "argument", or else the event's value (a toggle's new
// state, a scroll view's [x, y]; null for a click).

#include "platform/objects/game_object.h"
#include "platform/scene/field_codec.h"

#include <string>

namespace wm {

struct UiCall {
    Ref<GameObject> target;
    std::string type, action;
    Json argument; // null: the event's own value

    // Runs it with the event's value; a target gone since loading is logged and skipped.
    void invoke(const Json& eventValue) const;
};

template <>
struct FieldCodec<UiCall> {
    static const char* typeName() { return "UI call"; }
    static bool read(const Json& j, UiCall& out, LoadContext& ctx);
};

} // namespace wm
