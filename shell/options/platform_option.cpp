/*
 * Reads a platform option from a JSON object, stopping at the first wrong shape, unknown key or
 * unreadable text.
 */
#include "shell/options/platform_option.h"

namespace wm {

bool FieldCodec<PlatformOption>::read(const Json& j, PlatformOption& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error(fmt::format("expected {{\"Android\": text, \"Ios\": text}}, got {}", j.dump()));
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        std::string* slot = key == "Android" ? &out.Android : key == "Ios" ? &out.Ios : nullptr;
        if (!slot) {
            ctx.error(fmt::format("unknown key '{}' in a platform option", key));
            return false;
        }
        // Keys read before a failure stay written in out, and a key that is absent leaves its text
        // untouched.
        if (!FieldCodec<std::string>::read(value, *slot, ctx)) return false;
    }
    return true;
}

} // namespace wm
