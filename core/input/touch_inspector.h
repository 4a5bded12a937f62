#pragma once
// Turns the platform's touches (or, without any, the pointer) into TouchInfo records every
// frame and raises the class-wide OnTouch, OnSwipeMoving and OnSwipe events, which every
// inspector shares and which outlive scene changes. One inspector per scene.

#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"

#include <map>
#include <memory>
#include <vector>

namespace wm {

class TouchInspector : public Component {
public:
    inline static Signal<TouchInfo&> OnSwipe;
    inline static Signal<TouchInfo&> OnSwipeMoving;
    inline static Signal<TouchInfo&> OnTouch;

    float minDistanceForSwipe = 20; // pixels
    bool UseTaggable = true;

    // The hit list at a screen position (pixels): transform ids of the colliders there.
    static std::vector<InstanceId> GetHitsNames(Vec3 touchPosition, bool useTaggable,
                                                bool useSingleTouch);
    static std::vector<InstanceId> GetHitsNamesTaggable(Vec3 touchPosition, bool useSingleTouch);
    static std::vector<InstanceId> GetHitsNamesNimbusTags(Vec3 touchPosition);

    TouchInfo& GetOrAddTouchInfo(int fingerId);
    void DetectOrUpdateSwipe(TouchInfo& touchInfo, bool moving);
    void SendSwipe(TouchInfo& touchInfo, bool moving);
    void DetectTouch(TouchInfo& touchInfo);
    bool SwipeDistanceCheckMet(const TouchInfo& touchInfo) const;
    static bool IsVerticalSwipe(const TouchInfo& touchInfo);
    static float HorizontalMovementDistance(const TouchInfo& touchInfo);
    static float VerticalMovementDistance(const TouchInfo& touchInfo);

    bool swipeBreakPending() const { return _delayOn; }

protected:
    void Update() override;

private:
    std::vector<InstanceId> hitsAt(Vec3 position) const;
    void beginTouch(TouchInfo& info, Vec3 position);
    void updateEnd(TouchInfo& info, Vec3 position);
    void endTouch(TouchInfo& info, bool logBreak);
    // False when a pending swipe break stops this frame's work.
    bool handleTouches();
    bool handlePointer();
    void countDown();

    std::map<int, std::shared_ptr<TouchInfo>> _touches;
    bool _delayOn = false;
    float _delayTimer = 0; // milliseconds
    std::shared_ptr<TouchInfo> _lastDelayedTouchInfo;
};

} // namespace wm
