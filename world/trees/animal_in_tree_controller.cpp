/*
 * Plays one animation together with its sound as a single sequence, then returns the animator to
 * its empty state. A flag held for the whole sequence turns away calls that overlap it.
 */
#include "world/trees/animal_in_tree_controller.h"

#include "core/helpers/fiber_helper.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(AnimalInTreeController, [](auto& t) {
    t.field("SoundOntouch", &AnimalInTreeController::SoundOntouch);
    t.field("SoundVolume", &AnimalInTreeController::SoundVolume);
})

void AnimalInTreeController::Start() {
    _animator = gameObject().getComponent<Animator>();
}

Task<> AnimalInTreeController::PlayMainAnimation() {
    if (_isPlaying) co_return;
    // Set before the first wait, so a second call meanwhile returns at once.
    _isPlaying = true;
    play("Main");
    auto sound = _soundManager.PlayOnce(SoundOntouch, destroyCancellationToken(), SoundVolume);
    co_await FiberHelper::DelaySmart(3000, destroyCancellationToken());
    co_await sound;
    play("Empty");
    _isPlaying = false;
}

void AnimalInTreeController::play(const char* state) {
    // The object may have been destroyed during the waits.
    if (auto a = _animator.lock(); a && !isDestroyed()) a->Play(state);
}

} // namespace wm
