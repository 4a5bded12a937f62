#pragma once
// Scenery that answers a tap: a sound and a soft squash-and-stretch (or a wiggle), so that every
// tree, bush, flower and cloud a child taps does something at once. A tap during a wobble starts
// it again from the object's own shape; it never drifts. Scenery stays behind everything else:
// a tap that also lands on a character (or anything that is not scenery) is left to it.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/tween/tween.h"

#include <set>
#include <string>

namespace wm {

class TouchWobble : public Component {
public:
    AudioClipRef Sound;
    float Amount = 0.12f;        // fraction of the size squashed (or degrees / 100 for "wiggle")
    float Duration = 0.45f;      // seconds for the whole wobble
    std::string Kind = "squash"; // "squash" (flattens and springs back) or "wiggle" (rocks)

    void TouchInspector_OnTouch(TouchInfo& touch);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> wobble();
    static bool onlySceneryUnder(const TouchInfo& touch);

    SoundManager _soundManager;
    Vec2 _restScale{1, 1};
    float _restRotation = 0;
    Tween _tween;
    int _touchSubscription = 0;
    // Transforms of the scenery that is listening now.
    inline static std::set<InstanceId> s_scenery;
};

} // namespace wm
