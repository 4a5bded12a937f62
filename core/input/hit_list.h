#pragma once
// Whether a touch's hit list names an object: the question every touch handler asks first.

#include "platform/core/instance_id.h"
#include "platform/objects/transform.h"

#include <algorithm>
#include <vector>

namespace wm {

inline bool hitListHas(const std::vector<InstanceId>& ids, const Transform& transform) {
    return std::find(ids.begin(), ids.end(), transform.instanceId()) != ids.end();
}

} // namespace wm
