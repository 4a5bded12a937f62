/*
 * Runs the farm house's supply of animals: a carousel picks the one in the window, and a free
 * soft-bodied copy is made from the template at the same index. Both sides share
 * currentAnimalIndex, so the template list has to follow the carousel's order. Signals of a window
 * animal arrive through listenTo, which either passes them on or lets a free animal out and moves
 * the carousel forward. Each free animal enters a list ordered by age, which enforces the limit,
 * and is pushed away once its soft body is ready.
 */
#include "characters/farm_house/farm_house_animals_resolver.h"

#include "characters/farm_house/farm_house_animal_controller.h"
#include "core/helpers/fiber_helper.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/softbody/jelly_sprite.h"

#include <algorithm>
#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(FarmHouseAnimalsResolver, [](auto& t) {
    t.field("ButtonAdd", &FarmHouseAnimalsResolver::ButtonAdd);
    t.field("ButtonChange", &FarmHouseAnimalsResolver::ButtonChange);
    t.field("currentAnimalIndex", &FarmHouseAnimalsResolver::currentAnimalIndex);
    t.field("AnimalsToInstantiate", &FarmHouseAnimalsResolver::AnimalsToInstantiate);
    t.field("AppearSound", &FarmHouseAnimalsResolver::AppearSound);
    t.field("MaxInstantitedNumber", &FarmHouseAnimalsResolver::MaxInstantitedNumber);
    t.field("InstantiateOnStart", &FarmHouseAnimalsResolver::InstantiateOnStart);
    t.field("AppearPosition", &FarmHouseAnimalsResolver::AppearPosition);
    t.field("InstantiatedScale", &FarmHouseAnimalsResolver::InstantiatedScale);
})

namespace {
constexpr float kSpringForce = 70; // pushes a free animal out of the house
constexpr int kPointsPollMs = 100;
} // namespace

void FarmHouseAnimalsResolver::Start() {
    _carousel.find("animals", AnimalsToInstantiate.size());
    ShowButtons();
    if (InstantiateOnStart) InstaniateRandom().Forget();
    // With the index at 0 this shows the second animal in name order.
    ShowNext(false);
}

bool FarmHouseAnimalsResolver::isWindowCharacter(const GameObject& o) const {
    return o.getComponent<FarmHouseAnimalController>() != nullptr;
}

// Uses the controller unchecked, so the object must be one that isWindowCharacter accepts; flyHome
// tolerates others.
void FarmHouseAnimalsResolver::placeHome(GameObject& character) {
    character.getComponent<FarmHouseAnimalController>()->SetOnStartPosition();
}

void FarmHouseAnimalsResolver::flyHome(GameObject& character) {
    if (auto* animal = character.getComponent<FarmHouseAnimalController>()) animal->FlyHome();
}

// The returned function undoes both subscriptions. It holds the animal through a Ref and does
// nothing if the animal is gone by then.
std::function<void()> FarmHouseAnimalsResolver::listenTo(GameObject& character) {
    auto* animal = character.getComponent<FarmHouseAnimalController>();
    int moved = animal->AnimalMovedFarFromHouse.subscribe(
        *this, [this](FarmHouseAnimalController& sender, Vec2 direction) {
            AnimalMovedFarFromHouse.raise(sender, direction);
        });
    int clicked = animal->ClickedManyTimes.subscribe(*this, [this](FarmHouseAnimalController&) {
        // Comes before ShowNext because the template is chosen by currentAnimalIndex, which should
        // still mean the animal that was tapped.
        InstaniateCurrent().Forget();
        ShowNext(true);
    });
    return [kept = Ref<FarmHouseAnimalController>(animal), moved, clicked] {
        if (auto a = kept.lock()) {
            a->AnimalMovedFarFromHouse.unsubscribe(moved);
            a->ClickedManyTimes.unsubscribe(clicked);
        }
    };
}

Task<> FarmHouseAnimalsResolver::InstaniateCurrent() {
    // Destroyed animals leave the list first, so they don't use up places under the limit.
    std::erase_if(_instantiated,
                  [](const Ref<GameObject>& o) { return !o.alive() || o->isDestroyed(); });
    if (currentAnimalIndex < 0 || currentAnimalIndex >= int(AnimalsToInstantiate.size()) ||
        !AnimalsToInstantiate[std::size_t(currentAnimalIndex)]) {
        Log::warning("'{}': no animal template at index {}", gameObject().path(),
                     currentAnimalIndex);
        co_return;
    }
    _soundManager.PlayOnce(AppearSound, destroyCancellationToken(), 1).Forget();
    const TemplateRef& t = AnimalsToInstantiate[std::size_t(currentAnimalIndex)];
    GameObject* made = SceneLoader::instantiate(t, nullptr, AppearPosition);
    if (!made) co_return;
    std::shared_ptr<GameObject> animal = made->self();
    animal->transform().setRotation(0);
    // Before the first frame, where the soft body takes its size from the scale.
    animal->transform().setLocalScale({InstantiatedScale, InstantiatedScale});
    // The number advances only after a successful instantiation, so a failed one leaves no gap in
    // the names.
    animal->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    Ref<GameObject> kept(animal.get());
    // Listed at once, so that the limit counts an animal still waiting for its points.
    _instantiated.push_back(kept);
    keepAtMostMax();
    auto* jelly = animal->getComponent<JellySprite>();
    if (jelly) jelly->setPosition(AppearPosition.xy(), true);
    animal.reset(); // the wait holds no strong reference to the animal
    // Polls until the points exist, as the push below acts on the soft body. The wait also ends
    // when the animal is destroyed or has no JellySprite.
    while (kept.alive() && !kept->isDestroyed()) {
        auto* j = kept->getComponent<JellySprite>();
        if (!j || j->pointsReady()) break;
        co_await FiberHelper::DelaySmart(kPointsPollMs, destroyCancellationToken());
    }
    // Looked up afresh, since the animal may have been destroyed during the wait.
    if (auto a = kept.lock(); a && !a->isDestroyed())
        if (auto* j = a->getComponent<JellySprite>()) j->addForce({kSpringForce, 0});
}

void FarmHouseAnimalsResolver::keepAtMostMax() {
    // New animals are appended, so the front is the oldest: with a limit of 3, a fourth animal
    // deactivates the first. A negative limit counts as 0, which deactivates even the animal just
    // added.
    while (int(_instantiated.size()) > std::max(0, MaxInstantitedNumber)) {
        if (auto oldest = _instantiated.front().lock()) oldest->setActive(false);
        _instantiated.erase(_instantiated.begin());
    }
}

Task<> FarmHouseAnimalsResolver::InstaniateRandom() {
    return _carousel.atRandomIndex(int(AnimalsToInstantiate.size()),
                                   [this] { return InstaniateCurrent(); });
}

} // namespace wm
