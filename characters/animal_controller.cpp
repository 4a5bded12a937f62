/*
 * Turns touches, numbered body reactions and trigger contacts into what one soft animal does,
 * handing the shared part to _jelly and adding spitting, dancing and eating. A lifted touch goes
 * to _jelly.touchEnded(), and BodyReaction() picks a reaction by number. Spit() and Dance() are
 * coroutines that hold a flag while they run; _soundAnimationRunning() joins these flags with the
 * shared ones, and Update() reads it before starting an idle face.
 */
#include "characters/animal_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm {

namespace {

constexpr float kSkyHeight = 7; // world units; the sky begins above the screen

const JellyCharacter::Traits kAnimal{"animal", 1.0f, 2.0f};

} // namespace

AnimalController::AnimalController(std::string prefix)
    : _jelly(*this, *this, FastSwipeSound, kAnimal), _prefix(std::move(prefix)) {}

bool AnimalController::_soundAnimationRunning() const {
    return _jelly.commonReactionRunning() || _spittingRunning || _danceRunning;
}

// ---- lifecycle ---------------------------------------------------------------------------

void AnimalController::Start() {
    // Initialize() is virtual, so a species' own setup runs before _jelly starts.
    Initialize();
    _jelly.start();
    auto* crumbs = transform().find("Crumbs/Particle System");
    _crumbsParticle = crumbs ? crumbs->gameObject().getComponent<ParticleSystem>() : nullptr;
}

void AnimalController::Update() {
    // This holds on every frame spent above the limit, so the visible cloud is what keeps further
    // rides from starting.
    if (transform().position().y > kSkyHeight && !_jelly.cloudVisible())
        _jelly.RideCloud().Forget();
    if (_jelly.idleFaceDue() && !_soundAnimationRunning()) _jelly.IdleFaceAsync().Forget();
}

// ---- touches -----------------------------------------------------------------------------

void AnimalController::TouchInspector_OnTouch(TouchInfo& obj) {
    auto areas = _jelly.areasOf(obj);
    if (!areas) return;
    // Set before touchEnded(), so whatever that starts already sees the animal as let go. A touch
    // outside its areas returns above and leaves the flag as it was.
    BeingTouched = obj.Phase != TouchPhase::Ended;
    if (!BeingTouched) _jelly.touchEnded(obj, *areas);
}

Task<> AnimalController::BodyReaction(int number) {
    // 89 still goes to the shared reactions, 90 and above spits.
    if (number < 90) return JellyCharacter::Hooks::BodyReaction(number);
    return Spit();
}

// ---- reactions ---------------------------------------------------------------------------

Task<> AnimalController::Spit() {
    if (!_jelly.mayStartExclusive()) co_return;
    // No wait lies between the check and this flag, so no other reaction can slip in.
    _spittingRunning = true;
    SetLaughingFace();
    co_await _jelly._soundManager.PlayOnce(SpitSound, token());
    SetNormalFace();
    _spittingRunning = false;
}

Task<> AnimalController::Dance() {
    if (!_jelly.mayStartExclusive()) co_return;
    _danceRunning = true;
    // Each pass waits 2 x 400 ms, so the dance lasts about 5.6 s.
    for (int i = 0; i < 7; ++i) {
        pushSoftBody({8, 8});
        co_await FiberHelper::DelaySmart(400, token());
        pushSoftBody({-8, 8});
        co_await FiberHelper::DelaySmart(400, token());
    }
    _danceRunning = false;
}

void AnimalController::pushSoftBody(Vec2 force) {
    // Dance() calls this after waits, during which the animal may have been destroyed.
    if (isDestroyed()) return;
    if (auto* jelly = gameObject().getComponent<JellySprite>()) jelly->addForce(force);
}

Task<> AnimalController::Chew() {
    const JellyFace& face = _jelly._face;
    // Three passes of 300 ms, each ending on the happy mouth.
    for (int i = 0; i < 3; ++i) {
        co_await FiberHelper::DelaySmart(150, token());
        JellyFace::setActive(face._mouthHappy, false);
        JellyFace::setActive(face._mouthStandard, true);
        co_await FiberHelper::DelaySmart(150, token());
        JellyFace::setActive(face._mouthHappy, true);
        JellyFace::setActive(face._mouthStandard, false);
    }
}

Task<> AnimalController::Eat(std::optional<Color> crumbsColor) {
    const JellyFace& face = _jelly._face;
    face.smile();
    // Kept and awaited last, so Eat() cannot finish before the sound does.
    Task<> sound = _jelly._soundManager.PlayOnce(EatingSound, token());
    auto crumbs = _crumbsParticle.lock();
    if (crumbs && !crumbs->isDestroyed()) {
        crumbs->play();
        if (crumbsColor) crumbs->startColor = *crumbsColor;
    }
    co_await Chew();
    co_await FiberHelper::DelaySmart(150, token());
    // Checked again because the particles may have been destroyed during the chewing.
    if (crumbs && !crumbs->isDestroyed()) crumbs->stop();
    SetNormalFace();
    co_await FiberHelper::DelaySmart(250, token());
    _jelly._pointsRigids.move(3, {0, -0.5f});
    _jelly._pointsRigids.move(7, {0, 0.5f});
    JellyFace::setActive(face._eyeR, false);
    JellyFace::setActive(face._eyeL, false);
    JellyFace::setActive(face._eyesClosed, true);
    co_await FiberHelper::DelaySmart(500, token());
    SetNormalFace();
    co_await sound;
}

// ---- the own cloud -----------------------------------------------------------------------

void AnimalController::OnTriggerEnter2D(Collider2D& /*other*/) {}

void AnimalController::OnTriggerStay2D(Collider2D& other) {
    // Only a held animal is pushed into a cloud hard enough to climb on it.
    if (BeingTouched) _jelly.stayAgainst(other);
}

void AnimalController::OnTriggerExit2D(Collider2D& /*other*/) {
    // Not tied to BeingTouched, since the animal may be let go before the contact ends.
    _jelly.leftContact();
}

} // namespace wm
