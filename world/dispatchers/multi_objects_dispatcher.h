#pragma once
// An ObjectsDispatcher that lays out a row of copies across its box, left edge to right edge at
// random heights, one after another. Scenes bind Dispatch() to a control or an animation event.

#include "platform/core/bounds.h"
#include "world/dispatchers/objects_dispatcher.h"

namespace wm {

class MultiObjectsDispatcher : public ObjectsDispatcher {
public:
    int DispatchDelayInMs = 200;
    Bounds BoundsToDispatch;
    int ElementsNo = 5;

    Task<> Dispatch();
    void DispatchAndForget() { Dispatch().Forget(); }
};

} // namespace wm
