#pragma once
// Sprite fields in scene data: "atlas/name", a bare "name", or null for none. A reference that
// finds nothing is not a load error: it warns once and draws the placeholder.

#include "platform/render/sprite.h"
#include "platform/scene/field_codec.h"

namespace wm {

template <>
struct FieldCodec<Sprite> {
    static const char* typeName() { return "sprite"; }
    static bool read(const Json& j, Sprite& out, LoadContext& ctx);
};

} // namespace wm
