#pragma once
// A balloon that rises when it appears and bursts into confetti when tapped; it is gone four
// seconds after the burst.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <string>

namespace wm {

class Animator;
class ParticleSystem;
class SpriteRenderer;
class TouchInfo;

class BaloonController : public Component {
public:
    static constexpr int kColorCount = 5; // the last draw keeps the starting red
    static constexpr int kGoneAfterPopMs = 4000;

    AudioClipRef PopSound;
    AudioClipRef OnShowSound;
    float Strength = 0.2f; // upward speed
    int ColorIndex = 0;
    bool RandomColor = false;

    Task<> Pop();
    void ChangeVelocity(Vec3 velocity);
    bool hidden() const { return _hidden; }

    // The tint of a colour index; any index outside the table keeps the starting red.
    static Color colorOf(int index);
    static Color htmlColor(const std::string& text);

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> show();

    SoundManager _soundManager;
    Ref<Animator> _animator;
    Ref<ParticleSystem> _confettiParticle;
    Ref<SpriteRenderer> _spriteRenderer;
    bool _hidden = false;
    int _touchSubscription = 0;
};

} // namespace wm
