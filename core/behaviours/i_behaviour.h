#pragma once
// One reaction a scene designer can stack on an object; a trigger (a tap, the box of the eaters)
// runs every behaviour of the object at once.

#include "platform/tasks/task.h"

namespace wm {

class IBehaviour {
public:
    virtual ~IBehaviour() = default;
    // Completes when the behaviour's action is over (at once when it refuses to run).
    virtual Task<> Run() = 0;
};

} // namespace wm
