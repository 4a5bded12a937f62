#include "characters/stall/stall_fruits_resolver.h"

#include "characters/stall/stall_fruit_controller.h"
#include "core/helpers/destroyable.h"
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

WM_REGISTER_COMPONENT(StallFruitsResolver, [](auto& t) {
    t.field("ButtonAdd", &StallFruitsResolver::ButtonAdd);
    t.field("ButtonChange", &StallFruitsResolver::ButtonChange);
    t.field("currentAnimalIndex", &StallFruitsResolver::currentAnimalIndex);
    t.field("FruitsToInstantiate", &StallFruitsResolver::FruitsToInstantiate);
    t.field("MaxInstantitedNumber", &StallFruitsResolver::MaxInstantitedNumber);
    t.field("AppearSound", &StallFruitsResolver::AppearSound);
    t.field("InstantiateOnStart", &StallFruitsResolver::InstantiateOnStart);
    t.field("AppearPosition", &StallFruitsResolver::AppearPosition);
    t.field("InstantiatedScale", &StallFruitsResolver::InstantiatedScale);
})

namespace {
constexpr float kFlyInDistance = 2; // world units beside the window
constexpr int kPointsPollMs = 100;
constexpr int kButtonsHideMs = 300;

void playOn(const Ref<GameObject>& button, const char* state) {
    auto b = button.lock();
    if (!b) return;
    if (auto* animator = b->getComponent<Animator>()) animator->Play(state);
}

bool sameDirection(Vec2 a, Vec2 b) {
    return (a - b).lengthSquared() < 1e-10f;
}

bool gone(const Ref<GameObject>& o) {
    return !o.alive() || o->isDestroyed();
}
} // namespace

void StallFruitsResolver::Start() {
    const std::string& own = gameObject().name();
    for (Transform* t : NimbusHelper::FindInActiveObjectByParentName(own))
        if (t->gameObject().name().find('_') != std::string::npos)
            _fruits.emplace_back(&t->gameObject());
    std::sort(
        _fruits.begin(), _fruits.end(),
        [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a->name() < b->name(); });
    if (!ButtonAdd) ButtonAdd = NimbusHelper::FindInActiveObjectByName("ButtonAdd", own);
    if (!ButtonChange) ButtonChange = NimbusHelper::FindInActiveObjectByName("ButtonChange", own);
    if (_fruits.size() != FruitsToInstantiate.size())
        Log::warning("'{}': {} window fruits but {} templates to let out", gameObject().path(),
                     _fruits.size(), FruitsToInstantiate.size());
    ShowButtons();
    // With the index at 0 this shows the second fruit in name order.
    ShowNext(false);
    if (InstantiateOnStart) InstaniateRandom().Forget();
}

StallFruitController* StallFruitsResolver::fruitAt(int index) const {
    if (index < 0 || index >= int(_fruits.size())) return nullptr;
    auto o = _fruits[std::size_t(index)].lock();
    return o ? o->getComponent<StallFruitController>() : nullptr;
}

void StallFruitsResolver::ShowNext(bool flyInto) {
    int count = int(_fruits.size());
    if (count == 0) return;
    currentAnimalIndex = currentAnimalIndex + 1 >= count ? 0 : currentAnimalIndex + 1;
    showShifted(-kFlyInDistance, flyInto);
}

void StallFruitsResolver::ShowPrev(bool flyInto) {
    int count = int(_fruits.size());
    if (count == 0) return;
    currentAnimalIndex = currentAnimalIndex - 1 < 0 ? count - 1 : currentAnimalIndex - 1;
    showShifted(kFlyInDistance, flyInto);
}

void StallFruitsResolver::showShifted(float dx, bool flyInto) {
    Transform* shown = ShowCurrent();
    if (!shown || !flyInto) return;
    shown->setPosition(shown->position() + Vec3{dx, 0, 0});
    // Left beside the window it would look lost; it flies the rest of the way in.
    if (auto* fruit = shown->gameObject().getComponent<StallFruitController>()) fruit->FlyHome();
}

Transform* StallFruitsResolver::ShowCurrent() {
    HideAll();
    auto* fruit = fruitAt(currentAnimalIndex);
    if (!fruit) return nullptr;
    fruit->gameObject().setActive(true);
    fruit->SetOnStartPosition();
    unsubscribeFrom(*fruit);
    Subscription s{fruit};
    s.moved = fruit->MovedFarFromHouse.subscribe(
        *this, [this](StallFruitController&, Vec2 direction) { OnMovedFarFromHouse(direction); });
    s.clicked = fruit->ClickedManyTimes.subscribe(*this, [this](StallFruitController&) {
        InstaniateCurrent().Forget();
        ShowNext(true);
    });
    _subscriptions.push_back(s);
    return &fruit->transform();
}

void StallFruitsResolver::OnMovedFarFromHouse(Vec2 direction) {
    if (sameDirection(direction, {1, 0})) {
        ShowNext(true);
    } else if (sameDirection(direction, {-1, 0})) {
        ShowPrev(true);
    } else if (sameDirection(direction, {0, 1}) || sameDirection(direction, {0, -1})) {
        InstaniateCurrent().Forget();
        ShowNext(true);
    }
}

void StallFruitsResolver::unsubscribeFrom(StallFruitController& fruit) {
    std::erase_if(_subscriptions, [&](const Subscription& s) {
        if (s.fruit.get() != &fruit) return false;
        fruit.MovedFarFromHouse.unsubscribe(s.moved);
        fruit.ClickedManyTimes.unsubscribe(s.clicked);
        return true;
    });
}

void StallFruitsResolver::HideAll() {
    for (int i = 0; i < int(_fruits.size()); ++i)
        if (auto* fruit = fruitAt(i)) {
            fruit->gameObject().setActive(false);
            unsubscribeFrom(*fruit);
        }
}

void StallFruitsResolver::ShowButtons() {
    for (auto* button : {&ButtonAdd, &ButtonChange})
        if (auto b = button->lock()) {
            b->setActive(true);
            playOn(*button, "Appear");
        }
}

Task<> StallFruitsResolver::HideButtons() {
    playOn(ButtonAdd, "Hide");
    playOn(ButtonChange, "Hide");
    co_await FiberHelper::DelaySmart(kButtonsHideMs, destroyCancellationToken());
    for (auto* button : {&ButtonAdd, &ButtonChange})
        if (auto b = button->lock()) b->setActive(false);
}

Task<> StallFruitsResolver::InstaniateCurrent() {
    if (currentAnimalIndex < 0 || currentAnimalIndex >= int(FruitsToInstantiate.size()) ||
        !FruitsToInstantiate[std::size_t(currentAnimalIndex)]) {
        Log::warning("'{}': no fruit template at index {}", gameObject().path(),
                     currentAnimalIndex);
        co_return;
    }
    _soundManager.PlayOnce(AppearSound, destroyCancellationToken(), 1).Forget();
    const TemplateRef& t = FruitsToInstantiate[std::size_t(currentAnimalIndex)];
    GameObject* made = SceneLoader::instantiate(t, nullptr, AppearPosition);
    if (!made) co_return;
    made->transform().setRotation(0);
    // Before the first frame, where the soft body takes its size from the scale.
    made->transform().setLocalScale({InstantiatedScale, InstantiatedScale});
    made->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    Ref<GameObject> kept(made);
    // Listed at once, so that the limit also counts a fruit still waiting for its points.
    _instantiated.push_back(kept);
    keepAtMostMax();
    while (!gone(kept)) {
        auto* jelly = kept->getComponent<JellySprite>();
        if (!jelly || jelly->pointsReady()) break;
        co_await FiberHelper::DelaySmart(kPointsPollMs, destroyCancellationToken());
    }
    push(kept);
}

void StallFruitsResolver::push(Ref<GameObject> fruit) {
    auto f = fruit.lock();
    if (!f || f->isDestroyed()) return;
    if (auto* jelly = f->getComponent<JellySprite>())
        jelly->addForce({jelly->mass() * kPushPerMass, 0});
}

void StallFruitsResolver::keepAtMostMax() {
    std::erase_if(_instantiated, gone);
    while (int(_instantiated.size()) > std::max(0, MaxInstantitedNumber)) {
        auto oldest = _instantiated.front().lock();
        _instantiated.erase(_instantiated.begin());
        if (!oldest) continue;
        if (auto* destroyable = oldest->getComponent<Destroyable>()) {
            destroyable->Destroy().Forget();
        } else {
            // Without it the fruit would stay for good: the limit still holds.
            Log::warning("'{}': free fruit '{}' has no Destroyable", gameObject().path(),
                         oldest->name());
            GameObject::destroy(oldest.get());
        }
    }
}

Task<> StallFruitsResolver::InstaniateRandom() {
    int remembered = currentAnimalIndex;
    int count = int(FruitsToInstantiate.size());
    if (count == 0) co_return;
    currentAnimalIndex = Random::range(0, count);
    Task<> made = InstaniateCurrent();
    currentAnimalIndex = remembered;
    co_await made;
}

} // namespace wm
