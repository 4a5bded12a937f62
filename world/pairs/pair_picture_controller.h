#pragma once
// A picture of the pair game (or a piece of its scenery) answers a tap with its own sound and a
// wiggle. Inside a container (a parent tagged "pairContainer") it keeps quiet: there the tap is
// the child's answer, and a wrong answer makes no sound.

#include "core/audio/sound_manager.h"
#include "platform/objects/component.h"
#include "platform/tween/tween.h"

namespace wm {

class TouchInfo;

class PairPictureController : public Component {
public:
    AudioClipRef Sound;
    float WiggleDegrees = 8;

    bool insideContainer() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touch);

    SoundManager _soundManager;
    Tween _wiggle;
    int _touchSubscription = 0;
};

} // namespace wm
