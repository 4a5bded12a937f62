#pragma once
// Where an element hangs in its parent: two points in the parent's box, 0..1 from its
// bottom-left. Equal points pin the element; apart they stretch it with the parent.
//
// Scene data: a preset name ("center", "top-left", "top", ..., "stretch", "stretch-top",
// "stretch-left", ...), one point [x, y], or two [[minX, minY], [maxX, maxY]].

#include "platform/core/math.h"
#include "platform/scene/field_codec.h"

#include <optional>
#include <string_view>

namespace wm {

struct UiAnchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};

    constexpr bool operator==(const UiAnchors&) const = default;
    static constexpr UiAnchors point(Vec2 p) { return {p, p}; }
    static std::optional<UiAnchors> preset(std::string_view name);
};

template <>
struct FieldCodec<UiAnchors> {
    static const char* typeName() { return "anchors"; }
    static bool read(const Json& j, UiAnchors& out, LoadContext& ctx);
};

} // namespace wm
