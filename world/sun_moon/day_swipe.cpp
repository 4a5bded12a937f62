/*
 * Decides whether a swipe should set the sun or the moon; both controllers put their swipes to
 * AsksToSet.
 */
#include "world/sun_moon/day_swipe.h"

#include "core/input/touch_info.h"
#include "platform/core/application.h"
#include "platform/objects/transform.h"

#include <algorithm>
#include <cmath>

namespace wm {

// On a 2000 by 1000 screen with heightShare 0.7, the swipe must cover more than 700 in height and
// stray less than 400 aside. The sign is dropped here, so AsksToSet checks the direction first.
bool DaySwipe::IsLong(const TouchInfo& touchInfo, float heightShare) {
    float down = std::fabs(touchInfo.EndPosition.y - touchInfo.StartPosition.y);
    float aside = std::fabs(touchInfo.EndPosition.x - touchInfo.StartPosition.x);
    return down > heightShare * float(Application::screenHeight()) &&
           aside < 0.2f * float(Application::screenWidth());
}

bool DaySwipe::AsksToSet(const TouchInfo& touchInfo, const Transform& body, bool anywhere,
                         float heightShare) {
    if (touchInfo.Direction != DirectionEnum::Down) return false;
    auto& ids = touchInfo.StartInstancesIds;
    bool onBody = std::find(ids.begin(), ids.end(), body.instanceId()) != ids.end();
    return onBody || (anywhere && IsLong(touchInfo, heightShare));
}

} // namespace wm
