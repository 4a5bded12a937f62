#pragma once
// The reference points of a character's soft body, as its swipe component collected them: the
// central point at index 0, then the ring points 1 to N. The swipe component fills the list on
// its first frames, so it is read afresh on every use.

#include "platform/core/instance_id.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"

#include <vector>

namespace wm {

class Rigidbody2D;
class SwipeEntityController;

class JellyPoints {
public:
    void bind(SwipeEntityController* swipe);
    bool bound() const;

    int count() const;
    Rigidbody2D* point(int index) const;
    // Transform ids of the points there are.
    std::vector<InstanceId> transformIds() const;
    // One of the points is in the hit list.
    bool anyIn(const std::vector<InstanceId>& hits) const;

    // A move-position of point `index` to where it is plus `delta`.
    void move(int index, Vec2 delta) const;
    // Every ring point travels `fraction` of the way to the central point.
    void pullRingToCentre(float fraction) const;

private:
    Ref<SwipeEntityController> _swipe;
};

} // namespace wm
