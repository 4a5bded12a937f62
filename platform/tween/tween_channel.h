#pragma once
// What a tween changes: up to four numbers read from and written to its object.

#include <array>
#include <functional>

namespace wm {

class GameObject;

using TweenValues = std::array<float, 4>;

enum class LoopType { Restart, Yoyo };
// Rotations take the short way round unless turns beyond 360 degrees are asked for.
enum class RotateMode { Shortest, Beyond360 };

struct TweenChannel {
    const char* what = "value"; // for log lines
    std::function<TweenValues(GameObject&)> read;
    std::function<void(GameObject&, const TweenValues&)> write;
    std::array<bool, 4> mask{true, true, true, true}; // the numbers the tween changes
    bool angle = false;                               // degrees in slot 0
    RotateMode rotateMode = RotateMode::Shortest;
};

} // namespace wm
