/*
 * Names the four directions and pairs each with its text for the field codec.
 */
#pragma once

#include "platform/scene/field_codec.h"

#include <cstdint>

namespace wm {

// The numbers are explicit, so reordering the entries keeps their values.
enum class DirectionEnum : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

WM_ENUM_NAMES(DirectionEnum, {{"Up", DirectionEnum::Up},
                              {"Down", DirectionEnum::Down},
                              {"Left", DirectionEnum::Left},
                              {"Right", DirectionEnum::Right}})

} // namespace wm
