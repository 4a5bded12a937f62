#pragma once
// A particle emitter (bubbles by day, stars by night) that follows a dragging finger in steps:
// when the finger has moved more than 20 px since the last drag frame the emitter jumps to it
// with a sound (at most one per 100 ms). One finger holds it at a time.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"

#include <optional>

namespace wm {

class MovingParticleController : public Component {
public:
    MovingParticleController() { _mainSoundManager.MinimumTimeDurationToReplayInMsec = 100; }

    AudioClipRef OnClickSound;
    float OnClickSoundVolume = 0.5f;
    Sprite Star, Bubble;

    void SetStarMaterial();
    void SetBubbleMaterial();
    std::optional<int> activeFinger() const { return _activeFingerId; }

    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void setMaterial(const Sprite& sprite);

    SoundManager _mainSoundManager;
    std::optional<Vec3> _lastPosition;
    std::optional<int> _activeFingerId;
    int _swipeSubscription = 0;
    int _touchSubscription = 0;
};

} // namespace wm
