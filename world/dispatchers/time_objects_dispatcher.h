#pragma once
// An ObjectsDispatcher that makes a copy every DispatchFrequencyInSecond at a random spot of its
// box that lies at least MinLengthBetweenInstances from every live copy; a crowded box is tried
// again every frame until a free spot turns up.

#include "platform/core/bounds.h"
#include "world/dispatchers/objects_dispatcher.h"

namespace wm {

class TimeObjectsDispatcher : public ObjectsDispatcher {
public:
    int DispatchFrequencyInSecond = 30;
    Bounds BoundsToDispatch;
    float MinLengthBetweenInstances = 0;

protected:
    void Start() override;
    void Update() override;

private:
    bool spotIsFree(Vec3 spot) const;

    float _timer = 0;
};

} // namespace wm
