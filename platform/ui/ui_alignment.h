#pragma once
// Where a text sits in its box.

#include "platform/core/math.h"
#include "platform/scene/field_codec.h"

namespace wm {

enum class UiAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

WM_ENUM_NAMES(UiAlignment, {{"top-left", UiAlignment::TopLeft},
                            {"top", UiAlignment::Top},
                            {"top-right", UiAlignment::TopRight},
                            {"left", UiAlignment::Left},
                            {"center", UiAlignment::Center},
                            {"right", UiAlignment::Right},
                            {"bottom-left", UiAlignment::BottomLeft},
                            {"bottom", UiAlignment::Bottom},
                            {"bottom-right", UiAlignment::BottomRight}})

// 0 at the left or bottom, 1 at the right or top.
inline Vec2 alignmentPoint(UiAlignment a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

} // namespace wm
