/*
 * Drives a soft cloud through the rigid bodies of its points, which are looked up by name once
 * they exist; until then the cloud neither drifts nor squeezes. Touch handlers set the state
 * (touched, dragged, squeezed), Update starts the drift and places the effects, and FixedUpdate
 * steps the movements that pull single points along a line. A squeeze that reaches the middle
 * calls back into the burst sequence. The effects and the burst are coroutines that raise a flag
 * while they run, and a tap starts no new effect while either flag is up.
 */
#include "world/sky/jelly_cloud_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/animation/animator.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wm {

WM_REGISTER_COMPONENT(JellyCloudController, [](auto& t) {
    t.field("JellyPointsNumber", &JellyCloudController::JellyPointsNumber);
    t.field("MoveOnStartDistanceX", &JellyCloudController::MoveOnStartDistanceX);
    t.field("MoveOnStartSpeed", &JellyCloudController::MoveOnStartSpeed);
    t.field("AppearAfterExplode", &JellyCloudController::AppearAfterExplode);
    t.field("ExplodeOnSqueeze", &JellyCloudController::ExplodeOnSqueeze);
    t.field("ThudnersEnabled", &JellyCloudController::ThudnersEnabled);
    t.field("RainEnabled", &JellyCloudController::RainEnabled);
    t.field("ThunderSound", &JellyCloudController::ThunderSound);
    t.field("RainSound", &JellyCloudController::RainSound);
    t.field("BurstSound", &JellyCloudController::BurstSound);
    t.field("PuffSound", &JellyCloudController::PuffSound);
})

namespace {

// Searches by object name, so the cloud's own name must tell its points apart from those of other
// clouds. Null if the object or its body is missing.
Rigidbody2D* bodyOf(const std::string& name) {
    auto* o = GameObject::find(name);
    return o ? o->getComponent<Rigidbody2D>() : nullptr;
}

bool contains(const std::vector<InstanceId>& ids, InstanceId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

void JellyCloudController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &JellyCloudController::TouchInspector_OnTouch);
    _swipeSubscription = TouchInspector::OnSwipeMoving.subscribe(
        this, &JellyCloudController::TouchInspector_OnSwipeMoving);
}

// The handlers are taken off while the cloud is disabled, and OnEnable puts them back.
void JellyCloudController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

void JellyCloudController::Start() {
    _animator = gameObject().getComponent<Animator>();
    _meshRenderer = gameObject().getComponent<MeshRenderer>();
    if (auto* burst = transform().find("Cloud Particle Explosion"))
        _particleSystem = burst->gameObject().getComponent<ParticleSystem>();
    if (auto mesh = _meshRenderer.lock()) {
        Vec2 extents = mesh->bounds().size() * 0.5f;
        _size = {extents.x * 2, extents.y * 2, 0};
    }
}

// Tried on each Update until the central point is found, then never again. For a cloud named
// "cloud1" it looks for "cloud1 Central Ref Point", then "cloud1 Ref Point 0" and so on. Numbers
// without a body are skipped, so index 0 is the centre and index 1 the first ring point that was
// found, whatever its number.
void JellyCloudController::TryInitialize() {
    if (_isInitialized) return;
    const std::string& name = gameObject().name();
    auto* centre = bodyOf(name + " Central Ref Point");
    if (!centre) return;
    PointsRigids.clear();
    PointsRigids.emplace_back(centre);
    for (int n = 0; n <= JellyPointsNumber; ++n)
        if (auto* point = bodyOf(name + " Ref Point " + std::to_string(n)))
            PointsRigids.emplace_back(point);
    _isInitialized = true;
}

void JellyCloudController::Update() {
    TryInitialize();
    // A drift that was stopped still fills _drift, so the start drift is not begun a second time;
    // an earlier MoveCloud call rules it out as well.
    if (_isInitialized && !_drift && MoveOnStartDistanceX != 0 && MoveOnStartSpeed > 0)
        if (auto centre = PointsRigids[0].lock()) {
            Vec2 p = centre->position();
            MoveCloud({p.x + MoveOnStartDistanceX, p.y, 0}, MoveOnStartSpeed);
        }
    PlaceEffects();
    CountDownSwipeLinger(float(Runtime::current().clock().deltaTime()));
}

void JellyCloudController::PlaceEffects() {
    if (PointsRigids.size() < 2) return;
    auto point = PointsRigids[1].lock();
    if (!point) return;
    for (const char* child : {"Rain", "Thunder"})
        if (auto* t = transform().find(child)) {
            // Only x and y follow the ring point; the effect keeps its own depth.
            float z = t->position().z;
            t->setPosition({point->position().x, point->position().y, z});
        }
}

void JellyCloudController::CountDownSwipeLinger(float dt) {
    // The flag lingers after a drag so the dispatcher does not swap a cloud the child has just
    // let go of; its countdown runs on across drags and restarts from 10 s once it runs out.
    if (IsSwipe) IsSwipePrelonged = true;
    if (!IsSwipePrelonged) return;
    // The timer first stands at 2 s. A first drag of 5 s uses those up, then 3 s of the next 10,
    // so the flag outlasts the drag by about 7 s.
    _swipePrlongedTimer -= dt;
    if (_swipePrlongedTimer < 0) {
        _swipePrlongedTimer = 10;
        IsSwipePrelonged = false;
    }
}

void JellyCloudController::FixedUpdate() {
    // Goes before the movements, because they set velocities of their own, which settling would
    // wipe out.
    SettleAfterDrag();
    // A finished movement may call back from inside step. Working on a copy keeps this loop valid
    // should a callback start another movement.
    auto running = _movements;
    for (auto& m : running)
        m->step(IsSwipe);
    // A movement without a callback goes on running after it arrives and holds its point at the
    // end, so it stays in the list until it is stopped or its point is gone.
    std::erase_if(_movements, [](auto& m) { return !m->isRunning(); });
}

void JellyCloudController::SettleAfterDrag() {
    if (!_settleAfterDrag || IsSwipe) return;
    for (auto& ref : PointsRigids)
        if (auto point = ref.lock(); point && point->hasPendingMove())
            return; // its last move first
    _settleAfterDrag = false;
    for (auto& ref : PointsRigids)
        if (auto point = ref.lock()) point->setVelocity({});
}

// Takes the first step at once instead of waiting for the next physics step. The list shares
// ownership, so the movement lives on even if the caller drops the result.
std::shared_ptr<PointMovement>
JellyCloudController::MoveJointAsync(Rigidbody2D* objectToMove, Vec2 a, Vec2 b, float speed,
                                     std::function<void()> callback) {
    auto movement = std::make_shared<PointMovement>(objectToMove, a, b, speed, std::move(callback));
    _movements.push_back(movement);
    movement->step(IsSwipe);
    return movement;
}

void JellyCloudController::MoveCloud(Vec3 endPosition, float speed) {
    if (!_isInitialized || PointsRigids.empty()) return;
    auto centre = PointsRigids[0].lock();
    if (!centre) return;
    // Two drifts would pull the same central point towards different ends, so the old one is
    // stopped first.
    StopMoveCloud();
    _drift = MoveJointAsync(centre.get(), centre->position(), endPosition.xy(), speed, {});
}

void JellyCloudController::StopMoveCloud() {
    if (_drift) _drift->stop();
}

// Pulls the first two ring points to where the centre is now; later moves of the centre are not
// followed. Only the second point carries the callback, so one squeeze leads to one burst, timed
// by that point's distance: 0.6 units at speed 0.6 take about 1 s.
void JellyCloudController::Squeeze(float speed) {
    if (!_isInitialized || PointsRigids.size() < 3) return;
    auto centre = PointsRigids[0].lock();
    auto first = PointsRigids[1].lock();
    auto second = PointsRigids[2].lock();
    if (!centre || !first || !second) return;
    Vec2 middle = centre->position();
    _squeezeFirst = MoveJointAsync(first.get(), first->position(), middle, speed, {});
    _squeezeSecond =
        MoveJointAsync(second.get(), second->position(), middle, speed, [this] { AfterSqueeze(); });
}

void JellyCloudController::StopSqueeze() {
    if (_squeezeFirst) _squeezeFirst->stop();
    if (_squeezeSecond) _squeezeSecond->stop();
}

void JellyCloudController::AfterSqueeze() {
    if (!ExplodeOnSqueeze) return;
    ExplodeAndReturn().Forget();
}

// With a particle lifetime of 1.2 s, the cloud is hidden for 1200 + 3000 ms and then takes 450 ms
// to appear, and the flag is up throughout. The object may be destroyed during a wait, so that is
// checked before going on.
Task<> JellyCloudController::ExplodeAndReturn() {
    _explosionIsRunning = true;
    co_await Explode();
    if (isDestroyed()) co_return;
    if (AppearAfterExplode) {
        co_await FiberHelper::DelaySmart(3000, destroyCancellationToken());
        if (isDestroyed()) co_return;
        co_await Appear();
    }
    _explosionIsRunning = false;
}

// Longest particle life, from seconds to whole milliseconds: 1.5 gives 1500. Without a particle
// system it is 0, so the burst adds no wait.
int JellyCloudController::particleLifetimeMs() const {
    auto ps = _particleSystem.lock();
    return ps ? int(ps->startLifetime.max * 1000) : 0;
}

Task<> JellyCloudController::Explode() {
    if (auto mesh = _meshRenderer.lock()) mesh->setEnabled(false);
    if (auto ps = _particleSystem.lock()) ps->play();
    _soundManager.PlayOnce(BurstSound, destroyCancellationToken()).Forget();
    co_await FiberHelper::DelaySmart(particleLifetimeMs(), destroyCancellationToken());
    // A cloud that is not to come back is removed only after its particles have had their time, as
    // they belong to a child of this object.
    if (!isDestroyed() && !AppearAfterExplode) GameObject::destroy(&gameObject());
}

Task<> JellyCloudController::Appear() {
    if (auto mesh = _meshRenderer.lock()) mesh->setEnabled(true);
    if (auto animator = _animator.lock()) animator->Play("Appear");
    co_await FiberHelper::DelaySmart(450, destroyCancellationToken());
    if (auto animator = _animator.lock(); animator && !isDestroyed()) animator->Play("Empty");
}

// Unlike the burst, this leaves the mesh visible and stops the particles after a third of their
// lifetime, 500 ms for a lifetime of 1.5 s. The system is locked again after the wait because it
// may be gone by then.
Task<> JellyCloudController::PlayTouchEffect() {
    auto ps = _particleSystem.lock();
    if (!ps) co_return;
    ps->play();
    _soundManager.PlayOnce(PuffSound, destroyCancellationToken()).Forget();
    co_await FiberHelper::DelaySmart(particleLifetimeMs() / 3, destroyCancellationToken());
    if (auto still = _particleSystem.lock(); still && !isDestroyed()) still->stop();
}

Task<> JellyCloudController::SetRain() {
    return PlayEffect("Rain", "Rain", RainSound, 0.8f, 0);
}

Task<> JellyCloudController::SetThunder() {
    // The extra 1500 ms keep the lightning and the face on after the sound has ended.
    return PlayEffect("Thunder", "Thunders", ThunderSound, 1.0f, 1500);
}

Task<> JellyCloudController::PlayEffect(const char* child, const char* state, AudioClipRef sound,
                                        float volume, int extraWaitMs) {
    // Blocks further taps until the sound and the extra wait are over, so rain and thunder started
    // by taps do not overlap.
    _faceAnimIsOn = true;
    // The effects are switched off between uses, so the search has to cover inactive objects. If
    // none is found, the face and the sound still play.
    Ref<GameObject> effect(NimbusHelper::FindInActiveObjectByName(child, gameObject().name()));
    // Only our own child: another cloud's effect of the same name is not ours to switch.
    if (auto e = effect.lock(); e && !e->transform().isChildOf(transform())) effect = {};
    if (auto e = effect.lock()) e->setActive(true);
    if (auto animator = _animator.lock()) animator->Play(state);
    co_await _soundManager.PlayOnce(sound, destroyCancellationToken(), volume);
    if (extraWaitMs > 0) co_await FiberHelper::DelaySmart(extraWaitMs, destroyCancellationToken());
    if (isDestroyed()) co_return;
    if (auto animator = _animator.lock()) animator->Play("Empty");
    if (auto e = effect.lock()) e->setActive(false);
    _faceAnimIsOn = false;
}

void JellyCloudController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    _objectTouched = contains(touchInfo.EndInstancesIds, transform().instanceId());
    if (touchInfo.Phase == TouchPhase::Ended) {
        // Must be read before IsSwipe is cleared on the next line, or the drag would leave no
        // trace and the points would keep their speed.
        if (IsSwipe) _settleAfterDrag = true;
        IsSwipe = false;
        if (!touchInfo.IsSwipe && _objectTouched && !_faceAnimIsOn && !_explosionIsRunning) {
            int draw = Random::range(1, 10);
            // Rain also stands in for thunder that is disabled: a draw of 4 gives thunder if
            // enabled, otherwise rain. A draw of 3 gives rain, or nothing if rain is disabled.
            if (draw % 2 == 0 && ThudnersEnabled)
                SetThunder().Forget();
            else if (RainEnabled)
                SetRain().Forget();
        }
    }
    if (!touchInfo.IsSwipe && _objectTouched && touchInfo.Phase != TouchPhase::Ended) {
        Squeeze(0.6f);
        return;
    }
    // Lifting the finger, or any other touch, ends the squeeze: only an unbroken one bursts.
    if (_squeezeFirst && _squeezeSecond) StopSqueeze();
}

void JellyCloudController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    // Once set, IsSwipe holds until the touch ends, so the drag goes on when the finger slips off
    // the cloud.
    if ((touchInfo.Phase == TouchPhase::Began || touchInfo.Phase == TouchPhase::Moved) &&
        _objectTouched)
        IsSwipe = true;
    if (!IsSwipe || PointsRigids.empty()) return;
    auto centre = PointsRigids[0].lock();
    if (!centre) return;
    // The same shift is applied to each point, which keeps the cloud's shape: with the finger at x
    // = 3 and the centre at 1, a point at 1.5 is sent to 3.5. Heights stay as they are.
    float dx = touchInfo.EndPositionWorldPoint().x - centre->position().x;
    // A shift that is not finite would spoil the position of each point at once, so that event is
    // dropped.
    if (!std::isfinite(dx)) return;
    for (auto& ref : PointsRigids)
        if (auto point = ref.lock())
            point->movePosition({point->position().x + dx, point->position().y});
}

void JellyCloudController::OnTriggerEnter2D(Collider2D& other) {
    OnColision.raise(*this, other);
}

} // namespace wm
