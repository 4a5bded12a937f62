#pragma once
// A fish that swims to and fro in its pond, turning at the pond's edges (trigger objects named
// "WaterColliderHor..." and "WaterColliderVer...") when it swims towards them; a tap makes it
// blow bubbles while it talks.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace wm {

class FishController : public Component {
public:
    AudioClipRef SoundOnClick;

    void ChangeDirection();
    bool talking() const { return _talkIsOn; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> talk();

    Ref<Rigidbody2D> _rigidBody;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<ParticleSystem> _particleSystem;
    SoundManager _soundManager;
    bool _talkIsOn = false;
    int _touchSubscription = 0;
};

} // namespace wm
