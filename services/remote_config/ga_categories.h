#pragma once
// Categories of tracked events.

namespace wm {

enum class GACategories : int { System = 0, Game = 1, Timing = 2, Exception = 3 };

} // namespace wm
