#pragma once
// The swipe that hands the sky from the sun to the moon and back: downwards, and either begun on
// the body itself or, where the scene allows it, long and straight anywhere on the screen.

namespace wm {

class Transform;
class TouchInfo;

class DaySwipe {
public:
    // Longer than `heightShare` of the screen's height and less than a fifth of its width aside.
    static bool IsLong(const TouchInfo& touchInfo, float heightShare);
    static bool AsksToSet(const TouchInfo& touchInfo, const Transform& body, bool anywhere,
                          float heightShare);
};

} // namespace wm
