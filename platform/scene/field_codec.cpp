/*
 * Turns a colour given as hex text or as a number array into four floats in 0..1, setting out only
 * after the whole value has passed.
 */
#include "platform/scene/field_codec.h"

#include "platform/core/json_limits.h"

namespace wm {

bool FieldCodec<Color>::read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        unsigned v = 0;
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (std::size_t i = 1; hex && i < s.size(); ++i)
            hex = std::isxdigit((unsigned char)s[i]);
        if (!hex) {
            ctx.error(fmt::format("'{}' is not a colour (#rrggbb or #rrggbbaa)", s));
            return false;
        }
        // At most 8 checked digits, so stoul cannot fail. "#ff8000" gives 0xff8000, then
        // 0xff8000ff with full alpha: 1, 0.502, 0, 1.
        v = unsigned(std::stoul(s.substr(1), nullptr, 16));
        if (s.size() == 7) v = (v << 8) | 0xff;
        out = {float((v >> 24) & 0xff) / 255.f, float((v >> 16) & 0xff) / 255.f,
               float((v >> 8) & 0xff) / 255.f, float(v & 0xff) / 255.f};
        return true;
    }
    // Alpha stays 1 when the array has three numbers.
    float c[4] = {1, 1, 1, 1};
    if (!detail::readFloats(j, c, 3, 4, ctx)) return false;
    for (float x : c)
        if (x < 0 || x > 1) {
            ctx.error(
                fmt::format("colour components must lie in 0..1, got {}", JsonLimits::quote(j)));
            return false;
        }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace wm
