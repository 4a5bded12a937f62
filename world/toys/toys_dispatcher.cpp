/*
 * Runs a spawn timer over a list of live copies. Each frame first drops the copies that are gone
 * or out of bounds, then advances the timer and may call spawn(), which picks a random template
 * and records the copy. The list is what the cap is measured against.
 */
#include "world/toys/toys_dispatcher.h"

#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"

#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(ToysDispatcher, [](auto& t) {
    t.field("Templates", &ToysDispatcher::Templates);
    t.field("MaxCount", &ToysDispatcher::MaxCount);
    t.field("EverySec", &ToysDispatcher::EverySec);
    t.field("SpawnMin", &ToysDispatcher::SpawnMin);
    t.field("SpawnMax", &ToysDispatcher::SpawnMax);
    t.field("KeepMin", &ToysDispatcher::KeepMin);
    t.field("KeepMax", &ToysDispatcher::KeepMax);
    t.field("SpawnAtStart", &ToysDispatcher::SpawnAtStart);
})

void ToysDispatcher::Start() {
    if (SpawnAtStart) spawn();
}

// Returns null, with nothing recorded, at the cap, without templates or when the drawn template
// yields no copy.
GameObject* ToysDispatcher::spawn() {
    if (Templates.empty() || liveCount() >= MaxCount) return nullptr;
    auto& t = Templates[std::size_t(Random::range(0, int(Templates.size())))];
    if (!t) return nullptr;
    Vec3 at{Random::range(SpawnMin.x, SpawnMax.x), Random::range(SpawnMin.y, SpawnMax.y), 0};
    GameObject* copy = SceneLoader::instantiate(t, &transform(), at);
    if (!copy) return nullptr;
    copy->setName(fmt::format("{}{}", t->name, _spawned++));
    _live.emplace_back(copy);
    return copy;
}

void ToysDispatcher::Update() {
    // Copies destroyed elsewhere leave the list too. Pruning before the spawn lets a freed slot be
    // used this frame.
    std::erase_if(_live, [&](auto& r) {
        auto* o = r.get();
        if (!o || o->isDestroyed()) return true;
        Vec2 p = o->transform().position().xy();
        if (p.x >= KeepMin.x && p.x <= KeepMax.x && p.y >= KeepMin.y && p.y <= KeepMax.y)
            return false;
        GameObject::destroy(o);
        return true;
    });
    _timer += Runtime::current().clock().deltaTime();
    if (_timer < EverySec) return;
    // Restarts even if spawn() refuses, so the next try is a full EverySec away.
    _timer = 0;
    spawn();
}

} // namespace wm
