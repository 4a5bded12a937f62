/*
 * Dresses a single splash: its renderer takes the given colour and a randomly picked sprite, and
 * the sound runs as a task. The three calls do not depend on each other's order.
 */
#include "characters/stall/splash_controller.h"

#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SplashController, [](auto& t) {
    t.field("Sprites", &SplashController::Sprites);
    t.field("Sound", &SplashController::Sound);
})

void SplashController::SetColor(Color color) {
    if (auto* renderer = gameObject().getComponent<SpriteRenderer>()) renderer->color = color;
}

void SplashController::SetRandomSplash() {
    // With no sprites there is nothing to pick from, so the renderer keeps its current picture.
    if (Sprites.empty()) return;
    if (auto* renderer = gameObject().getComponent<SpriteRenderer>())
        renderer->sprite = Sprites[std::size_t(Random::range(0, int(Sprites.size())))];
}

Task<> SplashController::PlaySound() {
    co_await _soundManager.PlayOnce(Sound, destroyCancellationToken(), 1);
}

} // namespace wm
