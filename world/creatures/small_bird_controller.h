#pragma once
// A little bird on the ground: a touch-down on it makes it flutter up and back (odd draw) or
// stand up, walk four steps and sit down again (even draw). It walks the other way after it
// met an object named "SmallBirdColiders".

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class SmallBirdController : public Component {
public:
    AudioClipRef WalkSound, FlySound, TweetSound;

    void ChangeDirection() { _walkleft = !_walkleft; }
    bool walksLeft() const { return _walkleft; }
    bool reacting() const { return _animationOn; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo&) {}
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> react();
    Task<> standUp();
    Task<> sitDown();
    Task<> walk();
    Task<> fly();
    Task<> moveFor(Vec2 velocity, int milliseconds);
    void play(const char* state);
    void setVelocity(Vec2 v);

    Ref<Animator> _animator;
    Ref<Rigidbody2D> _rigidbody;
    bool _walkleft = false;
    bool _animationOn = false;
    SoundManager _soundManager;
    int _touchSubscription = 0;
    int _swipeSubscription = 0;
};

} // namespace wm
