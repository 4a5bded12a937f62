#pragma once
#include <cstdint>

namespace wm {

// 32-bit ids unique in a run, shared by objects, transforms and components. Hit lists and
// lookups compare them, so they are never reused.
using InstanceId = std::int32_t;

InstanceId nextInstanceId();

} // namespace wm
