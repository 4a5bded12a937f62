/*
 * Turns JSON values into particle ranges and bursts, checking their form before use; false means
 * the value was refused.
 */
#include "platform/render/particle_field_codecs.h"

#include "platform/core/json_limits.h"

namespace wm {

bool FieldCodec<FloatRange>::read(const Json& j, FloatRange& out, LoadContext& ctx) {
    if (j.is_number()) {
        float v = 0;
        if (!detail::readFloat(j, v, ctx)) return false;
        out = {v, v};
        return true;
    }
    float v[2] = {0, 0};
    if (!detail::readFloats(j, v, 2, 2, ctx)) return false;
    // Either order is accepted: [3, 1] gives a min of 1 and a max of 3.
    out = {std::min(v[0], v[1]), std::max(v[0], v[1])};
    return true;
}

bool FieldCodec<ParticleBurst>::read(const Json& j, ParticleBurst& out, LoadContext& ctx) {
    // A count of 2.5 is refused here instead of being cut to 2.
    if (!j.is_object() || !j.contains("time") || !j.contains("count") ||
        !j["count"].is_number_integer()) {
        ctx.error(fmt::format("a burst is {{\"time\": seconds, \"count\": n}}, got {}",
                              JsonLimits::quote(j)));
        return false;
    }
    if (!detail::readFloat(j["time"], out.time, ctx)) return false;
    out.count = j["count"].get<int>();
    // These checks read the result itself, so out has been written even when the burst is refused.
    if (out.time < 0 || out.count < 0) {
        ctx.error(fmt::format("a burst needs a time and count of 0 or more, got {}",
                              JsonLimits::quote(j)));
        return false;
    }
    return true;
}

} // namespace wm
