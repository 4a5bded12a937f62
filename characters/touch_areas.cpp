#include "characters/touch_areas.h"

#include "core/input/touch_info.h"
#include "platform/core/application.h"
#include "platform/objects/transform.h"

#include <algorithm>

namespace wm {

namespace {
constexpr int kWildScribbleChanges = 8;

bool holds(const std::vector<InstanceId>& ids, const Transform& t) {
    return std::find(ids.begin(), ids.end(), t.instanceId()) != ids.end();
}
} // namespace

std::optional<TouchAreas> TouchAreas::of(const Transform& character, const JellyPoints& points,
                                         const TouchInfo& touch) {
    if (!points.bound() || !points.anyIn(touch.StartInstancesIds)) return std::nullopt;
    auto* body = character.find("soundsArea");
    auto* head = character.find("talkArea");
    if (!body || !head) return std::nullopt;
    return TouchAreas{holds(touch.StartInstancesIds, *body), holds(touch.StartInstancesIds, *head)};
}

bool TouchAreas::isWildScribble(const TouchInfo& touch) {
    return touch.DirectionChangeCount >= kWildScribbleChanges &&
           touch.TotalDistance() > float(Application::screenWidth());
}

} // namespace wm
