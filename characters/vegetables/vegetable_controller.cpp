/*
 * Takes a crate vegetable from floating through jumping and dragging to being eaten. Initialize
 * runs once, from Start or an earlier Jump, and leaves it weightless behind the crate with swipes
 * off; Jump then turns on gravity, swipes and the front sorting order. Two ways lead to EaterEat:
 * a throw, marked by _lastSwipeStopTime until a mouth contact, and a tap, which can start a leap
 * that Update advances each frame. Both use _eater, which the trigger callbacks also change.
 */
#include "characters/vegetables/vegetable_controller.h"

#include "characters/animal_controller.h"
#include "characters/dance/dancers.h"
#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/swipe_controller.h"
#include "core/input/touch_info.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(VegetableController, [](auto& t) {
    t.field("CrumbsColor", &VegetableController::CrumbsColor);
    t.field("InitPosition", &VegetableController::InitPosition);
})

namespace {
constexpr float kEatenWithin = 0.3f;  // world units from the eater
constexpr float kLeapSeconds = 1.25f; // the arc lands at 1 s; past that it would fly on for ever
constexpr int kBehindCrate = -1, kInFront = 60;

bool isMouthArea(const GameObject& o) {
    return o.name().starts_with("talkArea") || o.name().starts_with("soundsArea");
}
} // namespace

void VegetableController::Start() {
    // Jump may have initialized it already, and a second pass would put it back at InitPosition in
    // mid-jump.
    if (!_isInit) Initialize();
}

void VegetableController::Initialize() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
    auto* mass = transform().find("Mass");
    _massRigidBody = mass ? mass->gameObject().getComponent<Rigidbody2D>() : nullptr;
    // It floats where it is put until it jumps.
    setGravity(0);
    _swipeController = gameObject().getComponent<SwipeController>();
    subscribeSwipes();
    _renderer = gameObject().getComponent<Renderer>();
    if (auto r = _renderer.lock()) r->sortingOrder = kBehindCrate;
    if (auto s = _swipeController.lock()) s->setEnabled(false);
    transform().setPosition(InitPosition);
    // The body is placed along with the transform, so that physics starts from the same spot.
    if (auto body = _rigidBody.lock()) body->setPosition(InitPosition.xy());
    _isInit = true;
}

void VegetableController::setGravity(float scale) const {
    for (auto* body : {&_rigidBody, &_massRigidBody})
        if (auto b = body->lock()) b->setGravityScale(scale);
}

void VegetableController::subscribeSwipes() {
    unsubscribeSwipes();
    auto swipe = _swipeController.lock();
    if (!swipe) return;
    _startSubscription =
        swipe->OnStartSwipe.subscribe(*this, [this](TouchInfo& t) { OnStartSwipe(t); });
    _stopSubscription =
        swipe->OnStopSwipe.subscribe(*this, [this](TouchInfo& t) { OnStopSwipe(t); });
}

void VegetableController::unsubscribeSwipes() {
    if (auto swipe = _swipeController.lock()) {
        swipe->OnStartSwipe.unsubscribe(_startSubscription);
        swipe->OnStopSwipe.unsubscribe(_stopSubscription);
    }
    _startSubscription = _stopSubscription = 0;
}

void VegetableController::OnDisable() {
    unsubscribeSwipes();
}

Task<> VegetableController::Jump() {
    // Jump can come before Start, right after the crate has made the vegetable; it is then set up
    // here and given 100 ms before the push.
    if (!_isInit) {
        Initialize();
        co_await FiberHelper::DelaySmart(100, destroyCancellationToken());
    }
    // Checked after each wait, since the vegetable may have been destroyed meanwhile.
    if (isDestroyed()) co_return;
    if (auto body = _rigidBody.lock()) {
        float a = float(Random::range(-70, 70));
        // The force grows with the mass, so light and heavy vegetables get the same push. At mass
        // 0.2, m is 1 and the force is (a, 70); at mass 0.4, m is 2 and it is (2a, 140).
        float m = body->mass() / 0.2f;
        body->addForce({m * a, m * 70});
    }
    setGravity(1);
    // During these 200 ms a first jump still draws the vegetable at the back and ignores swipes;
    // only then does it come to the front and become draggable.
    co_await FiberHelper::DelaySmart(200, destroyCancellationToken());
    if (isDestroyed()) co_return;
    if (auto s = _swipeController.lock()) s->setEnabled(true);
    if (auto r = _renderer.lock()) r->sortingOrder = kInFront;
}

bool VegetableController::began(const TouchInfo& touch) const {
    return hitListHas(touch.StartInstancesIds, transform());
}

void VegetableController::OnStartSwipe(TouchInfo& touch) {
    if (!began(touch)) return;
    // Drag and the mass of the "Mass" child are raised while the finger holds it; OnStopSwipe sets
    // them to 1 and 0.005.
    if (auto body = _rigidBody.lock()) body->setDrag(2);
    if (auto mass = _massRigidBody.lock()) mass->setMass(0.03f);
}

void VegetableController::OnStopSwipe(TouchInfo& touch) {
    if (!began(touch)) return;
    Log::info("StopSwipe");
    if (auto body = _rigidBody.lock()) body->setDrag(1);
    if (auto mass = _massRigidBody.lock()) mass->setMass(0.005f);
    if (touch.IsSwipe) {
        // Marks the vegetable as thrown. The mark has no time limit: it stays until a mouth area
        // or water clears it.
        _lastSwipeStopTime = Runtime::current().clock().realtime();
        return;
    }
    if (Random::range(0, 100) < 20) {
        Jump().Forget();
        return;
    }
    _eater = Dancers::random();
    // With no dancer to choose, the tap has no effect.
    if (_eater) startLeap();
}

// ---- the leap to the eater ---------------------------------------------------------------

void VegetableController::startLeap() {
    _leaping = true;
    // The end points are read in the first leapStep, not here.
    _leapFirstFrame = true;
}

void VegetableController::Update() {
    if (_leaping) leapStep();
}

void VegetableController::leapStep() {
    if (_leapFirstFrame) {
        auto eater = _eater.lock();
        if (!eater) {
            _leaping = false;
            return;
        }
        _jumpStartPos = transform().position();
        // Read once, so the vegetable flies to where the eater stood at take-off, even if the
        // eater moves.
        _jumpEndPos = eater->transform().position();
        _jumpTime = 0;
        _leapFirstFrame = false;
    }
    _jumpTime += Runtime::current().clock().deltaTime();
    const float t = _jumpTime;
    // Shapes the height: 1 - arc * arc is 0 at t = 0, 0.75 at 0.25, 1 at 0.5 and 0 again at 1.
    // With _jumpHeight 2 the path is 2 units above the straight line halfway.
    const float arc = 2 * std::fabs(0.5f - t);
    Vec2 at{_jumpStartPos.x + t * (_jumpEndPos.x - _jumpStartPos.x),
            _jumpStartPos.y + t * (_jumpEndPos.y - _jumpStartPos.y) +
                (1 - arc * arc) * _jumpHeight};
    if (auto body = _rigidBody.lock()) {
        body->setPosition(at);
        // Stops gravity from building up speed while the leap sets the position itself.
        body->setVelocity({0, 0});
    }
    transform().setPosition({at.x, at.y, transform().position().z});
    // In the plane: the characters stand at depths of their own.
    if (Vec2::distance(at, _jumpEndPos.xy()) < kEatenWithin) {
        _leaping = false;
        EaterEat();
    } else if (t > kLeapSeconds) {
        // The eater went away meanwhile: the vegetable drops where the arc has brought it.
        _leaping = false;
    }
}

void VegetableController::EaterEat() {
    if (isDestroyed()) return;
    // The eater may be gone or may not be an animal; the vegetable is destroyed all the same.
    if (auto eater = _eater.lock())
        if (auto* animal = eater->getComponent<AnimalController>())
            animal->Eat(CrumbsColor).Forget();
    GameObject::destroy(&gameObject());
}

// ---- contacts ----------------------------------------------------------------------------

void VegetableController::OnTriggerStay2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    // Water ends a throw: drifting into a mouth area afterwards does not feed the animal.
    if (o.name().find("Water") != std::string::npos) _lastSwipeStopTime.reset();
    if (!isMouthArea(o)) return;
    auto* animal = o.getComponentInParent<AnimalController>();
    if (!animal) return;
    _eater = &animal->gameObject();
    if (!_lastSwipeStopTime) return;
    // Cleared before eating, so that a further contact does not feed the animal twice from one
    // throw.
    _lastSwipeStopTime.reset();
    EaterEat();
}

void VegetableController::OnTriggerExit2D(Collider2D& other) {
    if (isMouthArea(other.gameObject())) _eater = nullptr;
}

} // namespace wm
