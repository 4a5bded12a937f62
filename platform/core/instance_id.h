#pragma once
#include <cstdint>

namespace wm {

// 32-bit ids unique in a run, shared by objects, transforms and components. Hit lists and
// lookups compare them, so they are never reused.
using InstanceId = std::int32_t;

InstanceId nextInstanceId();
// Starts the numbering again from 1; a new run (a Runtime) does this, so two runs in one process
// number their objects alike and write the same trace.
void resetInstanceIds();

} // namespace wm
