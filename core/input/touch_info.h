#pragma once
// One finger's touch as the touch inspector keeps it: positions in pixels (origin bottom-left),
// hit lists of transform instance ids, the swipe state. Records are shared and live as long as
// their inspector; a sequence that reads one after a wait keeps it with shared_from_this().

#include "core/input/direction_enum.h"
#include "platform/core/instance_id.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

#include <memory>
#include <vector>

namespace wm {

class Transform;

class TouchInfo : public std::enable_shared_from_this<TouchInfo> {
public:
    explicit TouchInfo(int fingerId) : FingerId(fingerId) {}

    bool IsSwipe = false;
    Vec3 StartPosition;
    Vec3 EndPosition;
    std::vector<InstanceId> StartInstancesIds;
    std::vector<InstanceId> EndInstancesIds;
    DirectionEnum Direction = DirectionEnum::Up;
    TouchPhase Phase = TouchPhase::Began;
    const int FingerId;                // -1 for the pointer
    float TotalDistanceVertical = 0;   // pixels
    float TotalDistanceHorizontal = 0; // pixels
    double StartTime = 0;              // wall-clock seconds of the run
    int DirectionChangeCount = 0;
    Vec3 PrevPosition;
    float AllowSwipeBreaksLessThanMs = 0;

    float TotalDistance() const { return TotalDistanceHorizontal + TotalDistanceVertical; }
    // Wall-clock seconds since the touch began.
    double TotalTime() const;
    Vec2 StartPositionWorldPoint() const;
    Vec2 EndPositionWorldPoint() const;
    void SetSwipeBreakDelay(float delayInMs) { AllowSwipeBreaksLessThanMs = delayInMs; }
    // Ended, no swipe, and the touch began on the given object.
    bool WasOnlyClicked(const Transform& transformWitchWasClicked) const;
};

} // namespace wm
