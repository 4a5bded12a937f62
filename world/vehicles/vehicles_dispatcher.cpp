/*
 * Swaps the vehicle on the road when something new touches this object's collider. Collision and
 * trigger callbacks both end in entered() and left(), which group parts into whole things and
 * count them. The first part of a new thing calls replace(), which destroys the vehicle and spawns
 * the next template in the order Start shuffled.
 */
#include "world/vehicles/vehicles_dispatcher.h"

#include "core/helpers/list_helper.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"

#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(VehiclesDispatcher, [](auto& t) {
    t.field("VehicleControllers", &VehiclesDispatcher::VehicleControllers);
    t.field("currentIndex", &VehiclesDispatcher::currentIndex);
})

void VehiclesDispatcher::Start() {
    ListHelper::Shuffle(VehicleControllers);
    InstaniateCurrent();
}

void VehiclesDispatcher::InstaniateCurrent() {
    int count = int(VehicleControllers.size());
    if (count == 0) return;
    // Start uses the index as configured, so it can lie outside the list.
    if (currentIndex < 0 || currentIndex >= count) {
        Log::warning("'{}': vehicle index {} is outside the {} templates; starting at 0",
                     gameObject().path(), currentIndex, count);
        currentIndex = 0;
    }
    auto& t = VehicleControllers[std::size_t(currentIndex)];
    if (!t) return;
    GameObject* vehicle = SceneLoader::instantiate(t, &transform(), _startPosition);
    if (!vehicle) return;
    vehicle->transform().setRotation(0);
    vehicle->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    Instantiated = vehicle;
}

void VehiclesDispatcher::InstaniateNext() {
    int count = int(VehicleControllers.size());
    if (count == 0) return;
    currentIndex = currentIndex + 1 >= count ? 0 : currentIndex + 1;
    InstaniateCurrent();
}

void VehiclesDispatcher::InstaniatePrev() {
    int count = int(VehicleControllers.size());
    if (count == 0) return;
    currentIndex = currentIndex - 1 < 0 ? count - 1 : currentIndex - 1;
    InstaniateCurrent();
}

// Vehicles are spawned as children of this object, so the climb stops just below it; going on to
// the root would make all of them one thing.
GameObject* VehiclesDispatcher::thingOf(GameObject& part) const {
    GameObject* o = &part;
    while (o->parent() && o->parent() != &gameObject())
        o = o->parent();
    return o;
}

void VehiclesDispatcher::entered(GameObject& part) {
    GameObject* thing = thingOf(part);
    // Dead entries are dropped here without waiting for an exit to be reported.
    std::erase_if(_inside, [](auto& e) { return !e.first.alive(); });
    for (auto& [who, parts] : _inside)
        if (who.get() == thing) {
            ++parts;
            return;
        }
    // Recorded before replace(), so a body and two wheels swap the vehicle once: the count goes 1,
    // 2, 3, and three exits remove the entry.
    _inside.emplace_back(Ref<GameObject>(thing), 1);
    if (thing != _replaced.get()) replace();
}

void VehiclesDispatcher::left(GameObject& part) {
    GameObject* thing = thingOf(part);
    std::erase_if(_inside, [&](auto& e) {
        return !e.first.alive() || (e.first.get() == thing && --e.second <= 0);
    });
}

void VehiclesDispatcher::replace() {
    if (auto* old = Instantiated.get(); old && !old->isDestroyed()) {
        // Remembered before the destroy, so a further contact by the old vehicle, even when
        // counted as a new thing, spawns nothing more.
        _replaced = old;
        GameObject::destroy(old);
    }
    InstaniateNext();
}

// A part that both collides and triggers is counted twice, and its two exits balance that.
void VehiclesDispatcher::OnCollisionEnter2D(Collision2D& collision) {
    entered(collision.gameObject());
}

void VehiclesDispatcher::OnTriggerEnter2D(Collider2D& other) {
    entered(other.gameObject());
}

void VehiclesDispatcher::OnCollisionExit2D(Collision2D& collision) {
    left(collision.gameObject());
}

void VehiclesDispatcher::OnTriggerExit2D(Collider2D& other) {
    left(other.gameObject());
}

} // namespace wm
