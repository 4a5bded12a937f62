/*
 * Hands out increasing ids from one atomic counter, so concurrent callers get different ones.
 */
#include "platform/core/instance_id.h"

#include <atomic>

namespace wm {

namespace {
std::atomic<InstanceId> g_next{1};
}

InstanceId nextInstanceId() {
    return g_next.fetch_add(1, std::memory_order_relaxed);
}

void resetInstanceIds() {
    g_next.store(1, std::memory_order_relaxed);
}

} // namespace wm
