#pragma once
// Scene data for particle fields: FloatRange as 2 or [1, 3]; ParticleBurst as
// {"time": seconds, "count": n}.

#include "platform/render/float_range.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/field_codec.h"

namespace wm {

template <>
struct FieldCodec<FloatRange> {
    static const char* typeName() { return "number or [min, max]"; }
    static bool read(const Json& j, FloatRange& out, LoadContext& ctx);
};

template <>
struct FieldCodec<ParticleBurst> {
    static const char* typeName() { return "burst"; }
    static bool read(const Json& j, ParticleBurst& out, LoadContext& ctx);
};

} // namespace wm
