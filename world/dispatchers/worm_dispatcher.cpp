/*
 * Registers the ground's dispatcher with its list under "Worms" and approves creation only once a
 * touch has Ended.
 */
#include "world/dispatchers/worm_dispatcher.h"

#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(WormDispatcher, [](auto& t) { describeTouchTemplateDispatcher(t, "Worms"); })

bool WormDispatcher::creates(const TouchInfo& touchInfo) const {
    return touchInfo.Phase == TouchPhase::Ended;
}

} // namespace wm
