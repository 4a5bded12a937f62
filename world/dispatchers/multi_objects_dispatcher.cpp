/*
 * Spreads ElementsNo copies evenly over the width of the box, using the inherited InstaniateNext
 * so that the templates take turns. Each copy is awaited before the pause, and that includes any
 * trimming it causes, so a row longer than MaxObjectsCount can take longer than its delays.
 */
#include "world/dispatchers/multi_objects_dispatcher.h"

#include "core/helpers/fiber_helper.h"
#include "platform/core/random.h"
#include "platform/scene/bounds_codec.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(MultiObjectsDispatcher, [](auto& t) {
    t.inherits("ObjectsDispatcher");
    t.field("DispatchDelayInMs", &MultiObjectsDispatcher::DispatchDelayInMs);
    t.field("BoundsToDispatch", &MultiObjectsDispatcher::BoundsToDispatch);
    t.field("ElementsNo", &MultiObjectsDispatcher::ElementsNo);
    t.method("Dispatch", &MultiObjectsDispatcher::DispatchAndForget);
})

Task<> MultiObjectsDispatcher::Dispatch() {
    Vec3 lo = BoundsToDispatch.min(), hi = BoundsToDispatch.max();
    // A single element stands in the middle of the box: the spacing would divide by zero.
    float step = ElementsNo > 1 ? (hi.x - lo.x) / float(ElementsNo - 1) : 0.0f;
    // A box from x -4 to 4 with 5 elements gives a step of 2 and copies at -4, -2, 0, 2 and 4.
    float firstX = ElementsNo > 1 ? lo.x : BoundsToDispatch.center.x;
    for (int i = 0; i < ElementsNo; ++i) {
        float y = Random::range(lo.y, hi.y);
        co_await InstaniateNext({firstX + step * float(i), y, lo.z});
        co_await FiberHelper::DelaySmart(DispatchDelayInMs, destroyCancellationToken());
        // The dispatcher may have been destroyed during the waits; the rest of the row is then
        // dropped.
        if (isDestroyed()) co_return;
    }
}

} // namespace wm
