/*
 * Turns a JSON value into a Sprite: null clears the field, a non-empty string is looked up in the
 * AtlasLibrary, and anything else is an error that leaves the field as it was.
 */
#include "platform/render/sprite_codec.h"

#include "platform/core/json_limits.h"
#include "platform/render/atlas_library.h"

namespace wm {

bool FieldCodec<Sprite>::read(const Json& j, Sprite& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = Sprite{};
        return true;
    }
    if (!j.is_string() || j.get<std::string>().empty()) {
        ctx.error(
            fmt::format("expected a sprite name (\"atlas/name\"), got {}", JsonLimits::quote(j)));
        return false;
    }
    out = AtlasLibrary::instance().sprite(j.get<std::string>());
    return true;
}

} // namespace wm
