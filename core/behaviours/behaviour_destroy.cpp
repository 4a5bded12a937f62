/*
 * Waits out a delay and then destroys its own object; while the delay runs, IsRunning turns
 * further runs away unless OnlyOneOnimationAtOnce is off.
 */
#include "core/behaviours/behaviour_destroy.h"

#include "core/behaviours/wall_clock_delay.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourDestroy, [](auto& t) {
    t.field("OnlyOneOnimationAtOnce", &BehaviourDestroy::OnlyOneOnimationAtOnce);
    t.field("DelayMs", &BehaviourDestroy::DelayMs);
})

Task<> BehaviourDestroy::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    co_await WallClockDelay::Wait(DelayMs, destroyCancellationToken());
    GameObject::destroy(&gameObject());
    IsRunning = false;
}

} // namespace wm
