/*
 * Checks the keys first, then reads each part through the Vec3 codec into a local box and copies
 * it out once everything has passed, so a rejected value leaves the field as it was.
 */
#include "platform/scene/bounds_codec.h"

#include "platform/core/json_limits.h"

namespace wm {

bool FieldCodec<Bounds>::read(const Json& j, Bounds& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error(fmt::format("expected a box {{\"center\": [x, y, z], \"extents\": [x, y, z]}}, "
                              "got {}",
                              j.dump()));
        return false;
    }
    for (auto& [key, value] : j.items())
        if (key != "center" && key != "extents") {
            ctx.error(fmt::format("a box has no '{}' (it has center and extents)", key));
            return false;
        }
    Bounds b;
    // contains comes first because operator[] on a const Json must not be given a missing key.
    if (j.contains("center") && !FieldCodec<Vec3>::read(j["center"], b.center, ctx)) return false;
    if (j.contains("extents") && !FieldCodec<Vec3>::read(j["extents"], b.extents, ctx))
        return false;
    if (b.extents.x < 0 || b.extents.y < 0 || b.extents.z < 0) {
        ctx.error(fmt::format("a box's extents cannot be negative, got {}",
                              JsonLimits::quote(j["extents"])));
        return false;
    }
    out = b;
    return true;
}

} // namespace wm
