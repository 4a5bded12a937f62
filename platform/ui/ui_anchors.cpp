/*
 * Reads anchors from scene data in three shapes, a preset name, a pair of points or a single
 * point, and turns them all into the same two-point value. The JSON shape picks the branch, and
 * whatever is neither a string nor a pair is read as one point. A failed read returns false and
 * leaves the caller's value as it was.
 */
#include "platform/ui/ui_anchors.h"

#include "platform/core/json_limits.h"

#include <array>
#include <utility>

namespace wm {

namespace {

struct Preset {
    std::string_view name;
    UiAnchors anchors;
};

// y grows upward, so the top presets have y = 1. Error messages list the names in this order.
constexpr std::array kPresets{
    Preset{"bottom-left", UiAnchors::point({0, 0})},
    Preset{"bottom", UiAnchors::point({0.5f, 0})},
    Preset{"bottom-right", UiAnchors::point({1, 0})},
    Preset{"left", UiAnchors::point({0, 0.5f})},
    Preset{"center", UiAnchors::point({0.5f, 0.5f})},
    Preset{"right", UiAnchors::point({1, 0.5f})},
    Preset{"top-left", UiAnchors::point({0, 1})},
    Preset{"top", UiAnchors::point({0.5f, 1})},
    Preset{"top-right", UiAnchors::point({1, 1})},
    Preset{"stretch", UiAnchors{{0, 0}, {1, 1}}},
    Preset{"stretch-top", UiAnchors{{0, 1}, {1, 1}}},
    Preset{"stretch-middle", UiAnchors{{0, 0.5f}, {1, 0.5f}}},
    Preset{"stretch-bottom", UiAnchors{{0, 0}, {1, 0}}},
    Preset{"stretch-left", UiAnchors{{0, 0}, {0, 1}}},
    Preset{"stretch-center", UiAnchors{{0.5f, 0}, {0.5f, 1}}},
    Preset{"stretch-right", UiAnchors{{1, 0}, {1, 1}}},
};

bool readPoint(const Json& j, Vec2& out, LoadContext& ctx) {
    if (!FieldCodec<Vec2>::read(j, out, ctx)) return false;
    // Both ends are allowed: 0 and 1 are the parent's edges.
    if (out.x < 0 || out.x > 1 || out.y < 0 || out.y > 1) {
        ctx.error(fmt::format("anchor points lie in 0..1, got {}", JsonLimits::quote(j)));
        return false;
    }
    return true;
}

std::string presetNames() {
    std::string s;
    for (auto& p : kPresets)
        s += (s.empty() ? "" : ", ") + std::string(p.name);
    return s;
}

} // namespace

std::optional<UiAnchors> UiAnchors::preset(std::string_view name) {
    for (auto& p : kPresets)
        if (p.name == name) return p.anchors;
    return std::nullopt;
}

bool FieldCodec<UiAnchors>::read(const Json& j, UiAnchors& out, LoadContext& ctx) {
    if (j.is_string()) {
        auto p = UiAnchors::preset(j.get<std::string>());
        if (!p)
            ctx.error(fmt::format("unknown anchor preset {}; known: {}", JsonLimits::quote(j),
                                  presetNames()));
        if (p) out = *p;
        return bool(p);
    }
    // A single point such as [0.5, 1] also has two elements, so the type of the first one tells a
    // pair from a point.
    if (j.is_array() && j.size() == 2 && j[0].is_array()) {
        UiAnchors a;
        if (!readPoint(j[0], a.min, ctx) || !readPoint(j[1], a.max, ctx)) return false;
        // Equal coordinates pass: [[0, 1], [1, 1]] is the same as "stretch-top".
        if (a.min.x > a.max.x || a.min.y > a.max.y) {
            ctx.error(fmt::format("anchor min must not exceed max, got {}", JsonLimits::quote(j)));
            return false;
        }
        out = a;
        return true;
    }
    Vec2 p;
    if (!readPoint(j, p, ctx)) return false;
    out = UiAnchors::point(p);
    return true;
}

} // namespace wm
