#include "characters/big_vegetable_controller.h"

#include "core/input/swipe_entity_controller.h"
#include "core/input/touch_inspector.h"
#include "platform/core/text.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cctype>

namespace wm {

namespace {

constexpr float kGiggleVolume = 0.2f;
constexpr float kStillSpeed = 1; // world units per second: slower counts as lying still

// Talks more softly than an animal; its own cloud makes it far lighter.
const JellyCharacter::Traits kVegetable{"vegetable", 0.6f, 30.0f};

} // namespace

BigVegetableController::BigVegetableController(std::string prefix)
    : _jelly(*this, *this, FastSwipeSound, kVegetable), _prefix(std::move(prefix)) {}

// ---- lifecycle ---------------------------------------------------------------------------

void BigVegetableController::Start() {
    Initialize();
    _jelly.start();
}

void BigVegetableController::Update() {
    // Unlike the animals, the idle face does not wait for a running reaction.
    if (_jelly.idleFaceDue()) _jelly.IdleFaceAsync().Forget();
}

// ---- touches -----------------------------------------------------------------------------

void BigVegetableController::TouchInspector_OnTouch(TouchInfo& obj) {
    // There is no being-touched state: only the end of a touch counts.
    auto areas = _jelly.areasOf(obj);
    if (areas && obj.Phase == TouchPhase::Ended) _jelly.touchEnded(obj, *areas);
}

// ---- reactions ---------------------------------------------------------------------------

Task<> BigVegetableController::SetYikes() {
    if (!_jelly.mayStartExclusive()) co_return;
    SetSmile();
    _jelly._pointsRigids.move(3, {0, 1});
    co_await _jelly._soundManager.PlayOnce(GiggleSound, token(), kGiggleVolume);
    SetNormalFace();
}

// ---- contacts: the worm and the own cloud ------------------------------------------------

bool BigVegetableController::lyingStill() const {
    auto swipe = _jelly._swipeEntityController.lock();
    return swipe && swipe->Velocity < kStillSpeed && !swipe->IsSwipe;
}

void BigVegetableController::OnTriggerEnter2D(Collider2D& other) {
    if (!text::startsWithIgnoreCase(other.gameObject().name(), "worm") || !lyingStill()) return;
    SetYikes().Forget();
}

// Lying against a cloud is enough, no touch needed.
void BigVegetableController::OnTriggerStay2D(Collider2D& other) {
    _jelly.stayAgainst(other);
}

void BigVegetableController::OnTriggerExit2D(Collider2D& /*other*/) {
    _jelly.leftContact();
}

} // namespace wm
