/*
 * Counts down in Update and, once the time is up, draws a random spot and passes it to the
 * inherited InstaniateNext if spotIsFree accepts it. The timer is set again only after a spot was
 * accepted, so the first copy comes one full interval after Start.
 */
#include "world/dispatchers/time_objects_dispatcher.h"

#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/bounds_codec.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(TimeObjectsDispatcher, [](auto& t) {
    t.inherits("ObjectsDispatcher");
    t.field("DispatchFrequencyInSecond", &TimeObjectsDispatcher::DispatchFrequencyInSecond);
    t.field("BoundsToDispatch", &TimeObjectsDispatcher::BoundsToDispatch);
    t.field("MinLengthBetweenInstances", &TimeObjectsDispatcher::MinLengthBetweenInstances);
})

void TimeObjectsDispatcher::Start() {
    _timer = float(DispatchFrequencyInSecond);
}

void TimeObjectsDispatcher::Update() {
    _timer -= Runtime::current().clock().deltaTime();
    if (_timer > 0) return;
    Vec3 lo = BoundsToDispatch.min(), hi = BoundsToDispatch.max();
    Vec3 spot{Random::range(lo.x, hi.x), Random::range(lo.y, hi.y), Random::range(lo.z, hi.z)};
    if (!spotIsFree(spot)) return; // still expired: another spot next frame
    InstaniateNext(spot).Forget();
    // Starts from the full interval, so time by which the frame overshot zero is not carried over.
    _timer = float(DispatchFrequencyInSecond);
}

bool TimeObjectsDispatcher::spotIsFree(Vec3 spot) const {
    for (auto& entry : instantiated()) {
        auto o = entry.lock();
        if (!o || o->isDestroyed()) continue;
        // The distance covers all three axes and the limit itself is allowed: with a minimum of 2,
        // a copy 1.5 away blocks the spot and one exactly 2 away does not. A minimum of 0 blocks
        // nothing.
        if ((o->transform().position() - spot).length() < MinLengthBetweenInstances) return false;
    }
    return true;
}

} // namespace wm
