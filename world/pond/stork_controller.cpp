/*
 * Talking is left to the shared jelly helper, whose callback tells when speech starts and stops,
 * and the stork turns that into an animator state.
 */
#include "world/pond/stork_controller.h"

#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"

namespace wm {

WM_REGISTER_COMPONENT(StorkController, [](auto& t) { describeAnimalFields(t); })

void StorkController::Start() {
    AnimalController::Start();
    _animator = gameObject().getComponent<Animator>();
}

Task<> StorkController::Talk() {
    return _jelly.talk(TalkSound, [this](bool talking) { play(talking ? "MoveWings" : "Empty"); });
}

void StorkController::play(const char* state) {
    // A destroyed stork ignores late callbacks.
    if (isDestroyed()) return;
    if (auto animator = _animator.lock()) animator->Play(state);
}

} // namespace wm
