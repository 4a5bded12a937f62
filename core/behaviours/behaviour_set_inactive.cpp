/*
 * Switches its own object off after a delay; IsRunning is cleared afterwards, so the object can
 * run this again once something has switched it back on.
 */
#include "core/behaviours/behaviour_set_inactive.h"

#include "core/behaviours/wall_clock_delay.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourSetInactive, [](auto& t) {
    t.field("OnlyOneOnimationAtOnce", &BehaviourSetInactive::OnlyOneOnimationAtOnce);
    t.field("DelayMs", &BehaviourSetInactive::DelayMs);
})

Task<> BehaviourSetInactive::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    co_await WallClockDelay::Wait(DelayMs, destroyCancellationToken());
    gameObject().setActive(false);
    IsRunning = false;
}

} // namespace wm
