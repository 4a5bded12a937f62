/*
 * Runs the ukulele from tap or drag to its drop after the dance. A touch picks the dancer and
 * starts DanceWithAnimal, a task that follows the sounds, while Update moves the ukulele frame by
 * frame through leapStep. The two sides meet in shared flags: the task sets _leaping and _flying
 * to start the leap, and clears isDance when the tune is over, which makes the next leapStep end
 * the ride. The body is static while code places the ukulele and dynamic when physics may move it.
 */
#include "characters/dance/ukulele_controller.h"

#include "characters/animal_controller.h"
#include "characters/dance/dance_controller.h"
#include "core/helpers/transform_helpers.h"
#include "core/input/hit_list.h"
#include "core/input/tag_system.h"
#include "core/input/taggable.h"
#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(UkuleleController, [](auto& t) {
    t.field("DanceSound", &UkuleleController::DanceSound);
    t.field("JumpSound", &UkuleleController::JumpSound);
    t.field("BrokenStringSound", &UkuleleController::BrokenStringSound);
})

namespace {
constexpr float kLongestLeap = 4;      // seconds
constexpr float kArrivedWithin = 0.1f; // world units
constexpr float kHeadReach = 1;        // a drop this near the head hands it over

// Matches by prefix, so an area with a longer name such as "talkArea2" counts as well.
bool isAnimalArea(const GameObject& o) {
    return o.name().starts_with("talkArea") || o.name().starts_with("soundsArea");
}
} // namespace

// The body starts static, so the ukulele lies still until the first tap. The children "ukelele2"
// and "shadow" may be absent; later uses check for null.
void UkuleleController::Start() {
    _rigidBody = gameObject().getComponent<Rigidbody2D>();
    _danceController = gameObject().getComponentInParent<DanceController>();
    _taggable = gameObject().getComponent<Taggable>();
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    auto* second = transform().find("ukelele2");
    _childSpriteRenderer = second ? second->gameObject().getComponent<SpriteRenderer>() : nullptr;
    _childShadow = transform().find("shadow");
    setDynamic(false);
    setSortingOrders(0);
}

void UkuleleController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &UkuleleController::TouchInspector_OnTouch);
}

void UkuleleController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

// The second sprite is kept one order above the main one: 0 gives 0 and 1, 60 gives 60 and 61.
void UkuleleController::setSortingOrders(int main) const {
    if (auto r = _spriteRenderer.lock()) r->sortingOrder = main;
    if (auto r = _childSpriteRenderer.lock()) r->sortingOrder = main + 1;
}

void UkuleleController::setDynamic(bool dynamic) const {
    if (auto body = _rigidBody.lock())
        body->setBodyType(dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
}

void UkuleleController::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.Phase != TouchPhase::Ended || isDance) return;
    // Goes by where the touch began, so a drag that ends elsewhere still belongs to the ukulele.
    if (!hitListHas(touch.StartInstancesIds, transform())) return;
    if (touch.IsSwipe) {
        Log::info("eater eat");
        auto dancer = _dancer.lock();
        auto* head = dancer ? dancer->transform().find("talkArea") : nullptr;
        // _dancer comes from the last animal area entered and may be far away by now, so the head
        // must also be near the drop point.
        if (head && Vec2::distance(head->position().xy(), transform().position().xy()) < kHeadReach)
            DanceWithAnimal().Forget();
        return;
    }
    auto body = _rigidBody.lock();
    // Done before a dancer is looked up, because the force used when there is none moves only a
    // dynamic body.
    if (body && body->bodyType() == RigidbodyType2D::Static) JumpFromGround();
    auto controller = _danceController.lock();
    // A missing DanceController counts as having no dancer. The twang leaves isDance unset, so the
    // next tap can try again.
    _dancer = controller ? controller->GetRandomDancer() : nullptr;
    if (!_dancer) {
        _soundManager.PlayOnce(BrokenStringSound, destroyCancellationToken(), 1).Forget();
        if (body) body->addForce({float(Random::range(-150, 150)), 100});
        return;
    }
    DanceWithAnimal().Forget();
}

void UkuleleController::OnTriggerEnter2D(Collider2D& other) {
    if (!isAnimalArea(other.gameObject())) return;
    if (auto* animal = other.gameObject().getComponentInParent<AnimalController>())
        _dancer = &animal->gameObject();
}

// Runs for a tap on a static body. endRide leaves the body dynamic, so a tap after a dance skips
// this.
void UkuleleController::JumpFromGround() {
    setDynamic(true);
    setSortingOrders(60);
    if (_childShadow) TransformHelpers::SetEnabled(*_childShadow, false, true);
    transform().setLocalScale({1, 1});
    // From now on a single touch on it wins over what lies behind.
    if (auto taggable = _taggable.lock()) {
        // The first tag is replaced rather than added to, so the object loses that one and keeps
        // the rest.
        if (taggable->Tags.empty())
            taggable->Tags.push_back("singleTouch_p0");
        else
            taggable->Tags.front() = "singleTouch_p0";
        TagSystem::AddGameobjectTags(*taggable);
    }
}

// Both callers have found a live dancer before this runs. isDance is set ahead of the first
// co_await so that further touches are ignored until the tune has ended.
Task<> UkuleleController::DanceWithAnimal() {
    isDance = true;
    _jumpStartPos = transform().position();
    if (auto dancer = _dancer.lock()) _jumpEndPos = dancer->transform().position();
    _jumpTime = 0;
    // The task is kept and awaited only after the flags are set, so the leap does not wait for the
    // end of the jump sound.
    Task<> jumpSound = _soundManager.PlayOnce(JumpSound, destroyCancellationToken(), 1);
    _leaping = _leapFirstFrame = _flying = true;
    co_await jumpSound;
    co_await Dance();
    isDance = false;
}

// Runs once the jump sound has ended, whether or not the leap has landed. The length of DanceSound
// decides how long the ukulele stays with its dancer.
Task<> UkuleleController::Dance() {
    if (auto controller = _danceController.lock()) controller->StartDancing();
    co_await _soundManager.PlayOnce(DanceSound, destroyCancellationToken(), 1);
}

// ---- the leap, once per frame ------------------------------------------------------------

void UkuleleController::Update() {
    if (_leaping) leapStep();
}

void UkuleleController::leapStep() {
    if (_leapFirstFrame) {
        // A tap from the ground has just made the body dynamic; without this, gravity would work
        // against the positions set below.
        setDynamic(false);
        _leapFirstFrame = false;
    }
    if (_flying) {
        Vec3 at = transform().position();
        if ((at - _jumpEndPos).length() > kArrivedWithin) {
            _jumpTime += Runtime::current().clock().deltaTime();
            const float t = _jumpTime;
            // arc falls from 1 at t = 0 to 0 at t = 0.5 and is back at 1 at t = 1, so the added
            // height is 0, then _jumpHeight, then 0. From y 0 to y 1 with height 2, t = 0.25 gives
            // arc 0.5 and y = 0.25 + 2 * 0.75 = 1.75. The leap thus takes about one second.
            const float arc = 2 * std::fabs(0.5f - t);
            at = {_jumpStartPos.x + t * (_jumpEndPos.x - _jumpStartPos.x),
                  _jumpStartPos.y + t * (_jumpEndPos.y - _jumpStartPos.y) +
                      _jumpHeight * (1 - arc * arc),
                  0};
            transform().setPosition(at);
            if (auto body = _rigidBody.lock()) body->setPosition(at.xy());
            // The check waits for the second half, since a leap to a higher spot starts out below
            // its target.
            const bool landed = t > 0.5f && at.y < _jumpEndPos.y;
            if (t <= kLongestLeap && !landed) return;
        }
        _flying = false;
        auto dancer = _dancer.lock();
        // An animal without this child has nothing to hold, so the ride ends at once and the
        // ukulele drops while the tune plays on.
        auto* held = dancer ? dancer->transform().find("UkuleleForDancer") : nullptr;
        _dancersUkulele = held ? &held->gameObject() : nullptr;
    }
    if (isDance && _dancersUkulele.alive()) {
        rideWithDancer();
        return;
    }
    endRide();
}

// Repeated every frame, so this ukulele follows the held one while the dancer moves.
void UkuleleController::rideWithDancer() {
    auto held = _dancersUkulele.lock();
    TransformHelpers::SetEnabled(transform(), false, true);
    held->setActive(true);
    transform().setPosition(held->transform().position());
    transform().setRotation(held->transform().rotation());
    if (auto body = _rigidBody.lock()) body->setPosition(held->transform().position().xy());
}

void UkuleleController::endRide() {
    _leaping = false;
    // If the held ukulele was destroyed during the ride, this one drops from where it last was.
    if (auto held = _dancersUkulele.lock(); held && !held->isDestroyed()) {
        transform().setPosition(held->transform().position());
        transform().setRotation(held->transform().rotation());
        if (auto body = _rigidBody.lock()) body->setPosition(held->transform().position().xy());
        held->setActive(false);
    }
    _dancersUkulele = nullptr;
    TransformHelpers::SetEnabled(transform(), true, true);
    // The shadow stays off once it has left the ground.
    if (_childShadow) TransformHelpers::SetEnabled(*_childShadow, false, true);
    setDynamic(true);
}

} // namespace wm
