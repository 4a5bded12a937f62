#include "platform/core/instance_id.h"

#include <atomic>

namespace wm {

InstanceId nextInstanceId() {
    static std::atomic<InstanceId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace wm
