/*
 * Creates rockets from a template at the launcher's own place and sends them to random points.
 * Launch refuses while MaxRockets are alive; flying() counts them after dropping those already
 * destroyed.
 */
#include "world/toys/firework_launcher.h"

#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "world/toys/firework_rocket_controller.h"

#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(FireworkLauncher, [](auto& t) {
    t.field("Rocket", &FireworkLauncher::Rocket);
    t.field("MaxRockets", &FireworkLauncher::MaxRockets);
    t.field("SkyMin", &FireworkLauncher::SkyMin);
    t.field("SkyMax", &FireworkLauncher::SkyMax);
})

int FireworkLauncher::flying() {
    std::erase_if(_flying, [](auto& r) { return !r.alive(); });
    return int(_flying.size());
}

Task<> FireworkLauncher::Run() {
    // The task ends at once and does not wait for the flight.
    Launch();
    co_return;
}

GameObject* FireworkLauncher::Launch() {
    if (!Rocket || flying() >= MaxRockets) return nullptr;
    GameObject* rocket =
        SceneLoader::instantiate(Rocket, transform().parent(), transform().position());
    if (!rocket) return nullptr;
    rocket->setName(fmt::format("{}{}", Rocket->name, _launched++));
    // Counted until it is destroyed, so a rocket still holds its place while its burst plays.
    _flying.emplace_back(rocket);
    if (auto* c = rocket->getComponent<FireworkRocketController>()) {
        // Must be set before Fly, which reads it when it starts the move.
        c->Destination = {Random::range(SkyMin.x, SkyMax.x), Random::range(SkyMin.y, SkyMax.y), 0};
        c->Fly().Forget();
    }
    return rocket;
}

} // namespace wm
