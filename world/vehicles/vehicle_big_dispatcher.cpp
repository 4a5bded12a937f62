/*
 * Swaps the big vehicle at one place for the next in its list. The handler sends the old vehicle
 * out and puts it on a list with a countdown, then spawns a successor, which becomes the current
 * and the arriving one in the same call. Update runs both clocks: the countdowns of those leaving,
 * and the time since the last swap, by which changing() decides whether a new command is refused.
 */
#include "world/vehicles/vehicle_big_dispatcher.h"

#include "core/events/event_aggregator.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "world/vehicles/vehicle_big_controller.h"

#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(VehicleBigDispatcher, [](auto& t) {
    t.field("Vehicles", &VehicleBigDispatcher::Vehicles);
    t.field("Current", &VehicleBigDispatcher::Current);
    t.field("ParkedX", &VehicleBigDispatcher::ParkedX);
    t.field("EntryX", &VehicleBigDispatcher::EntryX);
    t.field("LeavingTimeoutInSec", &VehicleBigDispatcher::LeavingTimeoutInSec);
    t.field("currentIndex", &VehicleBigDispatcher::currentIndex);
})

// Subscribed for the object's whole life: the aggregator drops it once destroyed, and an
// unsubscribe would take every place of the scene off the list at once.
void VehicleBigDispatcher::Start() {
    Events::EventAggregator::Instance().SubscribeEvent(this);
}

// A successor that is stuck on its way blocks further swaps only until LeavingTimeoutInSec; one
// that has stopped or was destroyed blocks nothing.
bool VehicleBigDispatcher::changing() const {
    auto* a = _arriving.get();
    if (!a || a->isDestroyed()) return false;
    auto* c = a->getComponent<VehicleBigController>();
    return c && c->IsMoving() && _arrivingSeconds < LeavingTimeoutInSec;
}

void VehicleBigDispatcher::OnEventHandler(const Events::ChangeVehicleBigCmd& cmd) {
    if (!isActiveAndEnabled() || !cmd.Vehicle || changing() || Vehicles.empty()) return;
    auto* current = Current.get();
    // Several places can hear the same command, so only the one whose current vehicle it names
    // goes on.
    if (!current || current->isDestroyed() || &cmd.Vehicle->gameObject() != current) return;
    float y = current->transform().position().y;
    if (cmd.FromRight)
        cmd.Vehicle->StartMoveOutLeft(true);
    else
        cmd.Vehicle->StartMoveOutRight(true);
    _leaving.emplace_back(Ref<GameObject>(current), LeavingTimeoutInSec);
    Current = spawnNext(cmd.FromRight, y);
    _arriving = Current;
    _arrivingSeconds = 0;
}

GameObject* VehicleBigDispatcher::spawnNext(bool fromRight, float y) {
    int count = int(Vehicles.size());
    currentIndex = (currentIndex + 1) % count;
    // The remainder keeps its sign in C++: with 3 vehicles, an index of -5 gives -4 % 3 = -1,
    // lifted to 0 here, while 2 wraps to 0 by itself.
    if (currentIndex < 0) currentIndex = 0;
    auto& t = Vehicles[std::size_t(currentIndex)];
    if (!t) return nullptr;
    float x = fromRight ? EntryX : -EntryX;
    GameObject* next = SceneLoader::instantiate(t, &transform(), Vec3{x, y, 0});
    if (!next) return nullptr;
    next->setName(fmt::format("{}{}", t->name, _spawned++));
    // The sign of the speed is the direction: from the right, a vehicle starts at EntryX and needs
    // -Speed to get down to ParkedX.
    if (auto* c = next->getComponent<VehicleBigController>())
        c->StartMove(fromRight, ParkedX, fromRight ? -c->Speed : c->Speed);
    return next;
}

void VehicleBigDispatcher::Update() {
    float dt = Runtime::current().clock().deltaTime();
    _arrivingSeconds += dt;
    std::erase_if(_leaving, [&](auto& entry) {
        auto* o = entry.first.get();
        if (!o || o->isDestroyed()) return true;
        entry.second -= dt;
        if (entry.second > 0) return false;
        GameObject::destroy(o);
        return true;
    });
}

} // namespace wm
