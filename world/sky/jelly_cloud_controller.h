#pragma once
// One soft cloud of the sky. A tap makes it rain (or, on an even draw, thunder); a finger resting
// on it squeezes two of its rim points into the middle until it bursts into a puff and, 3 s
// later, grows back; a drag pulls it along x; a collider entering its trigger is reported through
// OnColision (the dispatcher puffs the cloud for a held animal). It drifts once, if told to.
//
// Children: "Rain" and "Thunder" (effects, switched on while they play) and
// "Cloud Particle Explosion" (the burst). Animation states: "Rain", "Thunders", "Appear", "Empty".

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/physics/rigidbody2d.h"
#include "world/sky/point_movement.h"

#include <memory>
#include <optional>
#include <vector>

namespace wm {

class Animator;
class Collider2D;
class MeshRenderer;
class ParticleSystem;
class TouchInfo;

class JellyCloudController : public Component {
public:
    Vec3 Size() const { return _size; }
    std::vector<Ref<Rigidbody2D>> PointsRigids; // the central point, then the ring points
    int JellyPointsNumber = 0;
    float MoveOnStartDistanceX = 0;
    float MoveOnStartSpeed = 0;
    bool AppearAfterExplode = true;
    bool ExplodeOnSqueeze = true;
    bool ThudnersEnabled = false;
    bool RainEnabled = false;
    AudioClipRef ThunderSound, RainSound;
    // Optional: the burst and the puff are also heard (none by default).
    AudioClipRef BurstSound, PuffSound;
    bool IsSwipe = false;
    bool IsSwipePrelonged = false;
    // (sender, the collider that entered the trigger)
    Signal<JellyCloudController&, Collider2D&> OnColision;

    bool isInitialized() const { return _isInitialized; }
    bool effectRunning() const { return _faceAnimIsOn; }
    bool explosionRunning() const { return _explosionIsRunning; }
    float swipeLingerTimer() const { return _swipePrlongedTimer; }

    void MoveCloud(Vec3 endPosition, float speed);
    void StopMoveCloud();
    void Squeeze(float speed);
    void StopSqueeze();
    void AfterSqueeze();
    Task<> Explode();
    Task<> PlayTouchEffect();
    Task<> Appear();
    Task<> SetThunder();
    Task<> SetRain();

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void TryInitialize();
    void PlaceEffects();
    void CountDownSwipeLinger(float dt);
    void SettleAfterDrag();
    std::shared_ptr<PointMovement> MoveJointAsync(Rigidbody2D* objectToMove, Vec2 a, Vec2 b,
                                                  float speed, std::function<void()> callback);
    Task<> ExplodeAndReturn();
    Task<> PlayEffect(const char* child, const char* state, AudioClipRef sound, float volume,
                      int extraWaitMs);
    int particleLifetimeMs() const;

    Vec3 _size;
    bool _isInitialized = false;
    std::shared_ptr<PointMovement> _squeezeFirst, _squeezeSecond;
    std::shared_ptr<PointMovement> _drift;
    std::vector<std::shared_ptr<PointMovement>> _movements; // stepped every physics step
    bool _objectTouched = false;
    bool _settleAfterDrag = false; // a let-go cloud stays where it is, it is not flung
    Ref<Animator> _animator;
    Ref<MeshRenderer> _meshRenderer;
    Ref<ParticleSystem> _particleSystem;
    SoundManager _soundManager;
    bool _faceAnimIsOn = false;
    bool _explosionIsRunning = false;
    float _swipePrlongedTimer = 2;
    int _touchSubscription = 0, _swipeSubscription = 0;
};

} // namespace wm
