/*
 * Joins the window carousel, which handles the fruit on show, with the free fruits made from
 * templates. Both go by currentAnimalIndex, so a fruit has to be let out before the window moves
 * on. Drags and repeated touches on a window fruit arrive as signals and end in a carousel step,
 * with or without a new free fruit. Such a fruit is listed, counted against the limit, and pushed
 * once its soft body has its points.
 */
#include "characters/stall/stall_fruits_resolver.h"

#include "characters/stall/stall_fruit_controller.h"
#include "core/helpers/destroyable.h"
#include "core/helpers/fiber_helper.h"
#include "platform/core/log.h"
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
constexpr int kPointsPollMs = 100;

// Allows for rounding only: the vectors must lie within 0.00001 of each other, so (0.99, 0) does
// not pass for (1, 0).
bool sameDirection(Vec2 a, Vec2 b) {
    return (a - b).lengthSquared() < 1e-10f;
}

bool gone(const Ref<GameObject>& o) {
    return !o.alive() || o->isDestroyed();
}
} // namespace

void StallFruitsResolver::Start() {
    _carousel.find("fruits", FruitsToInstantiate.size());
    ShowButtons();
    // With the index at 0 this shows the second fruit in name order.
    ShowNext(false);
    if (InstantiateOnStart) InstaniateRandom().Forget();
}

bool StallFruitsResolver::isWindowCharacter(const GameObject& o) const {
    return o.getComponent<StallFruitController>() != nullptr;
}

// Needs an object that isWindowCharacter accepts: the component is used without a check, as in
// listenTo.
void StallFruitsResolver::placeHome(GameObject& character) {
    character.getComponent<StallFruitController>()->SetOnStartPosition();
}

void StallFruitsResolver::flyHome(GameObject& character) {
    if (auto* fruit = character.getComponent<StallFruitController>()) fruit->FlyHome();
}

// Returns the matching undo. That holds a Ref and not the raw pointer, so calling it after the
// fruit has died does nothing.
std::function<void()> StallFruitsResolver::listenTo(GameObject& character) {
    auto* fruit = character.getComponent<StallFruitController>();
    int moved = fruit->MovedFarFromHouse.subscribe(
        *this, [this](StallFruitController&, Vec2 direction) { OnMovedFarFromHouse(direction); });
    int clicked = fruit->ClickedManyTimes.subscribe(*this, [this](StallFruitController&) {
        InstaniateCurrent().Forget();
        ShowNext(true);
    });
    return [kept = Ref<StallFruitController>(fruit), moved, clicked] {
        if (auto f = kept.lock()) {
            f->MovedFarFromHouse.unsubscribe(moved);
            f->ClickedManyTimes.unsubscribe(clicked);
        }
    };
}

// Sideways drags only change the window, up and down also let the fruit out; a diagonal matches no
// branch and is ignored.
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
    // The number runs on across all templates: a template named Plum gives Plum3 when it is the
    // fourth fruit out.
    made->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    Ref<GameObject> kept(made);
    // Listed at once, so that the limit also counts a fruit still waiting for its points.
    _instantiated.push_back(kept);
    keepAtMostMax();
    // The fruit can be destroyed during a wait, for one by the limit, so this is tested again
    // after each delay. A fruit without a JellySprite leaves the loop at once.
    while (!gone(kept)) {
        auto* jelly = kept->getComponent<JellySprite>();
        if (!jelly || jelly->pointsReady()) break;
        co_await FiberHelper::DelaySmart(kPointsPollMs, destroyCancellationToken());
    }
    push(kept);
}

// Checks again, because the wait also ends when the fruit is gone. The force points right, away
// from the default x of -10; a mass of 2 gives 1300.
void StallFruitsResolver::push(Ref<GameObject> fruit) {
    auto f = fruit.lock();
    if (!f || f->isDestroyed()) return;
    if (auto* jelly = f->getComponent<JellySprite>())
        jelly->addForce({jelly->mass() * kPushPerMass, 0});
}

// With a limit of 3 the fourth fruit sends the first away; 0 or less removes even the new one. The
// entry leaves the list before Destroy is called, so a fruit still on its way out is neither
// counted nor destroyed twice.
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
    return _carousel.atRandomIndex(int(FruitsToInstantiate.size()),
                                   [this] { return InstaniateCurrent(); });
}

} // namespace wm
