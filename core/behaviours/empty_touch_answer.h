#pragma once
// A tap on empty sky or ground still answers: a small sparkle where the finger lifted and a soft
// note, so a child never taps into silence. Taps on anything that has a collider are left to
// that object, and touches on the UI to its buttons.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"

#include <vector>

namespace wm {

class ParticleSystem;

class EmptyTouchAnswer : public Component {
public:
    Ref<ParticleSystem> Sparkle;     // moved to the tap and bursts there
    std::vector<AudioClipRef> Notes; // one of them, at random, per tap
    int SparkleCount = 10;
    float Volume = 0.5f;

    void TouchInspector_OnTouch(TouchInfo& touch);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void sparkleAt(Vec2 world);
    static bool overUi(Vec3 pixels);

    SoundManager _soundManager;
    int _touchSubscription = 0;
};

} // namespace wm
