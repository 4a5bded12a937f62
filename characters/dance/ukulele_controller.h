#pragma once
// The ukulele lying on the ground. Tapped, it hops up and leaps into a random animal's arms,
// the dance tune plays and the whole stage dances; then it drops. With no animal to play it a
// string twangs and it is flung up. Dragged onto an animal's head, that animal takes it.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class DanceController;
class Rigidbody2D;
class SpriteRenderer;
class Taggable;
class TouchInfo;

class UkuleleController : public Component {
public:
    AudioClipRef DanceSound, JumpSound, BrokenStringSound;

    bool dancing() const { return isDance; }
    GameObject* dancer() const { return _dancer.get(); }
    bool flying() const { return _flying; }

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void TouchInspector_OnTouch(TouchInfo& touch);

private:
    Task<> DanceWithAnimal();
    Task<> Dance();
    void JumpFromGround();
    void setSortingOrders(int main) const;
    void setDynamic(bool dynamic) const;
    void leapStep();
    void rideWithDancer();
    void endRide();

    SoundManager _soundManager;
    Ref<Rigidbody2D> _rigidBody;
    Ref<DanceController> _danceController;
    Ref<Taggable> _taggable;
    Ref<SpriteRenderer> _spriteRenderer, _childSpriteRenderer;
    Transform* _childShadow = nullptr;
    Vec3 _jumpEndPos, _jumpStartPos;
    Ref<GameObject> _dancer, _dancersUkulele;
    float _jumpTime = 0;
    float _jumpHeight = 2;
    bool isDance = false;
    // The per-frame leap: flying, then riding in the dancer's arms until the tune ends.
    bool _leaping = false, _leapFirstFrame = false, _flying = false;
    int _touchSubscription = 0;
};

} // namespace wm
