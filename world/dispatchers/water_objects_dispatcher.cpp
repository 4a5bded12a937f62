/*
 * Registers the water's dispatcher with its template list under "BackgroundObjects" and approves
 * creation only in a touch's Began phase.
 */
#include "world/dispatchers/water_objects_dispatcher.h"

#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(WaterObjectsDispatcher,
                      [](auto& t) { describeTouchTemplateDispatcher(t, "BackgroundObjects"); })

bool WaterObjectsDispatcher::creates(const TouchInfo& touchInfo) const {
    return touchInfo.Phase == TouchPhase::Began;
}

} // namespace wm
