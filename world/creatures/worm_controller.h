#pragma once
// A worm that pops out of the ground, crawls left, turns back when touched and is removed once
// it has crawled off screen (through the Destroyable on its object).

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class WormController : public Component {
public:
    float VelocityLeft = 0.5f;
    AudioClipRef PopSound;
    AudioClipRef OnClickSound;

    void ChangeDirection();
    void Move();
    void Stop();
    virtual void OnClick();

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameInvisible() override;

    void play(const char* state);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);

    Ref<Rigidbody2D> _rigidBody;
    Ref<Animator> _animator;
    SoundManager _soundManager;

private:
    int _touchSubscription = 0;
};

template <class Builder>
void describeWormFields(Builder& t) {
    t.field("VelocityLeft", &WormController::VelocityLeft);
    t.field("PopSound", &WormController::PopSound);
    t.field("OnClickSound", &WormController::OnClickSound);
}

} // namespace wm
