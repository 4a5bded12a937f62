#pragma once
// Objects that remove themselves; dispatchers count the ones not already on their way out.

#include "platform/tasks/task.h"

namespace wm {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual bool DestroyInProgress() const = 0;
    virtual Task<> Destroy() = 0;
};

} // namespace wm
