#include "characters/farm_house/farm_house_animals_resolver.h"

#include "characters/farm_house/farm_house_animal_controller.h"
#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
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
constexpr float kFlyInDistance = 2; // world units beside the window
constexpr float kSpringForce = 70;  // pushes a free animal out of the house
constexpr int kPointsPollMs = 100;
constexpr int kButtonsHideMs = 300;

void playOn(const Ref<GameObject>& button, const char* state) {
    auto b = button.lock();
    if (!b) return;
    if (auto* animator = b->getComponent<Animator>()) animator->Play(state);
}
} // namespace

void FarmHouseAnimalsResolver::Start() {
    const std::string& own = gameObject().name();
    for (Transform* t : NimbusHelper::FindInActiveObjectByParentName(own))
        if (t->gameObject().name().find('_') != std::string::npos)
            _animals.emplace_back(&t->gameObject());
    std::sort(
        _animals.begin(), _animals.end(),
        [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a->name() < b->name(); });
    if (!ButtonAdd) ButtonAdd = NimbusHelper::FindInActiveObjectByName("ButtonAdd", own);
    if (!ButtonChange) ButtonChange = NimbusHelper::FindInActiveObjectByName("ButtonChange", own);
    if (_animals.size() != AnimalsToInstantiate.size())
        Log::warning("'{}': {} window animals but {} templates to let out", gameObject().path(),
                     _animals.size(), AnimalsToInstantiate.size());
    ShowButtons();
    if (InstantiateOnStart) InstaniateRandom().Forget();
    // With the index at 0 this shows the second animal in name order.
    ShowNext(false);
}

FarmHouseAnimalController* FarmHouseAnimalsResolver::animalAt(int index) const {
    if (index < 0 || index >= int(_animals.size())) return nullptr;
    auto o = _animals[std::size_t(index)].lock();
    return o ? o->getComponent<FarmHouseAnimalController>() : nullptr;
}

void FarmHouseAnimalsResolver::ShowNext(bool flyInto) {
    int count = int(_animals.size());
    if (count == 0) return;
    currentAnimalIndex = currentAnimalIndex + 1 >= count ? 0 : currentAnimalIndex + 1;
    showShifted(-kFlyInDistance, flyInto);
}

void FarmHouseAnimalsResolver::ShowPrev(bool flyInto) {
    int count = int(_animals.size());
    if (count == 0) return;
    currentAnimalIndex = currentAnimalIndex - 1 < 0 ? count - 1 : currentAnimalIndex - 1;
    showShifted(kFlyInDistance, flyInto);
}

void FarmHouseAnimalsResolver::showShifted(float dx, bool flyInto) {
    Transform* shown = ShowCurrent();
    if (!shown || !flyInto) return;
    shown->setPosition(shown->position() + Vec3{dx, 0, 0});
    // Left beside the window it would look lost; it flies the rest of the way in.
    if (auto* animal = shown->gameObject().getComponent<FarmHouseAnimalController>())
        animal->FlyHome();
}

Transform* FarmHouseAnimalsResolver::ShowCurrent() {
    HideAll();
    auto* animal = animalAt(currentAnimalIndex);
    if (!animal) return nullptr;
    animal->gameObject().setActive(true);
    animal->SetOnStartPosition();
    unsubscribeFrom(*animal);
    Subscription s{animal};
    s.moved = animal->AnimalMovedFarFromHouse.subscribe(
        *this, [this](FarmHouseAnimalController& sender, Vec2 direction) {
            AnimalMovedFarFromHouse.raise(sender, direction);
        });
    s.clicked = animal->ClickedManyTimes.subscribe(*this, [this](FarmHouseAnimalController&) {
        InstaniateCurrent().Forget();
        ShowNext(true);
    });
    _subscriptions.push_back(s);
    return &animal->transform();
}

void FarmHouseAnimalsResolver::unsubscribeFrom(FarmHouseAnimalController& animal) {
    std::erase_if(_subscriptions, [&](const Subscription& s) {
        if (s.animal.get() != &animal) return false;
        animal.AnimalMovedFarFromHouse.unsubscribe(s.moved);
        animal.ClickedManyTimes.unsubscribe(s.clicked);
        return true;
    });
}

void FarmHouseAnimalsResolver::HideAll() {
    for (int i = 0; i < int(_animals.size()); ++i)
        if (auto* animal = animalAt(i)) {
            animal->gameObject().setActive(false);
            unsubscribeFrom(*animal);
        }
}

void FarmHouseAnimalsResolver::ShowButtons() {
    for (auto* button : {&ButtonAdd, &ButtonChange})
        if (auto b = button->lock()) {
            b->setActive(true);
            playOn(*button, "Appear");
        }
}

Task<> FarmHouseAnimalsResolver::HideButtons() {
    playOn(ButtonAdd, "Hide");
    playOn(ButtonChange, "Hide");
    co_await FiberHelper::DelaySmart(kButtonsHideMs, destroyCancellationToken());
    for (auto* button : {&ButtonAdd, &ButtonChange})
        if (auto b = button->lock()) b->setActive(false);
}

Task<> FarmHouseAnimalsResolver::InstaniateCurrent() {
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
    animal->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    Ref<GameObject> kept(animal.get());
    // Listed at once, so that the limit counts an animal still waiting for its points.
    _instantiated.push_back(kept);
    keepAtMostMax();
    auto* jelly = animal->getComponent<JellySprite>();
    if (jelly) jelly->setPosition(AppearPosition.xy(), true);
    animal.reset(); // the wait holds no strong reference to the animal
    while (kept.alive() && !kept->isDestroyed()) {
        auto* j = kept->getComponent<JellySprite>();
        if (!j || j->pointsReady()) break;
        co_await FiberHelper::DelaySmart(kPointsPollMs, destroyCancellationToken());
    }
    if (auto a = kept.lock(); a && !a->isDestroyed())
        if (auto* j = a->getComponent<JellySprite>()) j->addForce({kSpringForce, 0});
}

void FarmHouseAnimalsResolver::keepAtMostMax() {
    while (int(_instantiated.size()) > std::max(0, MaxInstantitedNumber)) {
        if (auto oldest = _instantiated.front().lock()) oldest->setActive(false);
        _instantiated.erase(_instantiated.begin());
    }
}

Task<> FarmHouseAnimalsResolver::InstaniateRandom() {
    int remembered = currentAnimalIndex;
    int count = int(AnimalsToInstantiate.size());
    if (count == 0) co_return;
    currentAnimalIndex = Random::range(0, count);
    Task<> made = InstaniateCurrent();
    currentAnimalIndex = remembered;
    co_await made;
}

} // namespace wm
