/*
 * Supplies the touch test that the base handler consults once it has ruled out swipes and touches
 * begun off this object.
 */
#include "world/dispatchers/flying_objects_dispatcher.h"

#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FlyingObjectsDispatcher,
                      [](auto& t) { describeTouchTemplateDispatcher(t, "FlyingObjects"); })

bool FlyingObjectsDispatcher::creates(const TouchInfo& touchInfo) const {
    return touchInfo.Phase == TouchPhase::Ended && touchInfo.StartInstancesIds.size() == 2;
}

} // namespace wm
