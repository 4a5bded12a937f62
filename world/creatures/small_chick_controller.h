#pragma once
// A chick that walks in from the side and every 2 to 5 s pecks, jumps, blinks or (half the
// time) turns back. A touch-down makes it cheep and hop; during an idle action it only cheeps.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace wm {

class SmallChickController : public Component {
public:
    AudioClipRef MainSound;
    float VelocityLeft = 0.5f;

    Task<> ChangeDirection();
    void Move();
    Task<> Jump();
    Task<> Eat();
    Task<> Blink();

    bool busy() const { return _isRunning || _isOnClickRunning; }
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> idleAction();
    Task<> onClick();
    Task<> pause(const char* state, int milliseconds);
    void play(const char* state);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    static float drawTimer();

    Ref<Rigidbody2D> _rigidBody;
    Ref<Animator> _animator;
    Ref<SpriteRenderer> _sprite;
    SoundManager _soundManager;
    float _timerToDoActionInSec = 0;
    bool _isRunning = false;
    bool _isOnClickRunning = false;
    int _touchSubscription = 0;
};

} // namespace wm
