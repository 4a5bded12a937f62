#pragma once
// Box fields in scene data: {"center": [x, y, z], "extents": [x, y, z]}, extents being half the
// size. A missing key is 0; z may be left out; other keys and negative extents are errors.

#include "platform/core/bounds.h"
#include "platform/scene/field_codec.h"

namespace wm {

template <>
struct FieldCodec<Bounds> {
    static const char* typeName() { return "box"; }
    static bool read(const Json& j, Bounds& out, LoadContext& ctx);
};

} // namespace wm
