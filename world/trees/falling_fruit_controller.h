#pragma once
// A fruit hanging on a tree: a tap (or a hit from another falling fruit) lets it fall; it
// bounces on the ground with sounds that fade, and its tree can put it back on the branch as
// its next kind.

#include "core/audio/sound_manager.h"
#include "core/helpers/falling_down_phisics.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"
#include "world/garden_props/changable_sprite.h"

#include <string>

namespace wm {

class FallingFruitController : public Component {
public:
    AudioClipRef FallingSound;
    AudioClipRef BounceSound;
    std::string GroundObjectName = "Water";

    bool Fallen() const;
    void ChangeSpriteToNext();

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void OnCollisionEnter2D(Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void fallDown();
    void bounce(const GameObject& other);
    void fetchParts();

    Ref<FallingDownPhisics> _fallingDownPhisics;
    Ref<ChangableSprite> _changableSprite;
    Ref<Rigidbody2D> _rigidBody;
    Vec3 _startPosition;
    SoundManager _soundManager;
    int _bounced = 0;
    int _touchSubscription = 0;
};

} // namespace wm
