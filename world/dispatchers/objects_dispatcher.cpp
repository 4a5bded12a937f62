/*
 * Creates copies and limits their number. InstaniateNext and InstaniatePrev move currentIndex and
 * pass on to InstaniateCurrent, which drops dead entries, makes and names the copy, lists it and,
 * past the limit, awaits trimOldest. Removal goes through the IDestroyable of a copy and may take
 * time, so the list can hold copies that are still leaving. Creations may overlap at those waits,
 * which is why the list is searched anew after one.
 */
#include "world/dispatchers/objects_dispatcher.h"

#include "core/helpers/i_destroyable.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(ObjectsDispatcher, [](auto& t) {
    t.field("SoundOnDispatch", &ObjectsDispatcher::SoundOnDispatch);
    t.field("Objects", &ObjectsDispatcher::Objects);
    t.field("instantiatedNo", &ObjectsDispatcher::instantiatedNo);
    t.field("currentIndex", &ObjectsDispatcher::currentIndex);
    t.field("MaxObjectsCount", &ObjectsDispatcher::MaxObjectsCount);
    t.method("DestroyAllInstantiated", &ObjectsDispatcher::DestroyAllInstantiated);
})

namespace {
// Null for an entry that is gone, already destroyed or without an IDestroyable; callers skip all
// three alike.
IDestroyable* destroyableOf(const Ref<GameObject>& entry) {
    auto o = entry.lock();
    return o && !o->isDestroyed() ? o->getComponent<IDestroyable>() : nullptr;
}
} // namespace

Task<ObjectsDispatcher::Copy> ObjectsDispatcher::InstaniateNext(Vec3 position, Transform* parent,
                                                                bool rootParent) {
    int count = int(Objects.size());
    // The index moves during the call itself, before the task is awaited. With 3 templates it runs
    // 1, 2, 0; with none it stays and InstaniateCurrent reports the lack.
    if (count > 0) currentIndex = (currentIndex + 1) % count;
    return InstaniateCurrent(position, parent, rootParent);
}

Task<ObjectsDispatcher::Copy> ObjectsDispatcher::InstaniatePrev(Vec3 position, Transform* parent,
                                                                bool rootParent) {
    int count = int(Objects.size());
    // With 3 templates, index 0 steps back to 2.
    if (count > 0) currentIndex = currentIndex - 1 < 0 ? count - 1 : currentIndex - 1;
    return InstaniateCurrent(position, parent, rootParent);
}

Task<ObjectsDispatcher::Copy> ObjectsDispatcher::InstaniateCurrent(Vec3 position, Transform* parent,
                                                                   bool rootParent) {
    cleanUp();
    if (currentIndex < 0 || currentIndex >= int(Objects.size()) || !Objects[currentIndex]) {
        Log::warning("'{}': ObjectsDispatcher has no template at index {} of {}",
                     gameObject().path(), currentIndex, Objects.size());
        co_return nullptr;
    }
    const TemplateRef& t = Objects[currentIndex];
    if (SoundOnDispatch)
        _soundManager.PlayOnce(SoundOnDispatch, destroyCancellationToken()).Forget();
    Transform* under = rootParent ? nullptr : (parent ? parent : &transform());
    GameObject* made = SceneLoader::instantiate(t, under, position);
    if (!made) co_return nullptr;
    Copy copy = made->self();
    copy->transform().setRotation(0);
    // Template "Carrot" and number 3 give "Carrot3". SmallChickDispatcher relies on the number
    // coming last.
    copy->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    // Listed before the trim, so the new copy counts towards the limit: with a limit of 5 the
    // sixth copy starts a removal.
    _instantiated.emplace_back(copy);
    if (int(_instantiated.size()) > MaxObjectsCount) co_await trimOldest();
    co_return copy;
}

Task<> ObjectsDispatcher::trimOldest() {
    // Skipping copies already on their way out keeps two overlapping creations from sending the
    // same slow leaver twice.
    for (auto& entry : _instantiated) {
        IDestroyable* d = destroyableOf(entry);
        if (!d || d->DestroyInProgress()) continue;
        // Copied because `entry` refers into the vector, which may reallocate while Destroy is
        // awaited. `keep` holds the object so that it can still be matched afterwards.
        Ref<GameObject> chosen = entry;
        auto keep = chosen.lock();
        co_await d->Destroy();
        std::erase_if(_instantiated, [&](const Ref<GameObject>& e) { return e == chosen.get(); });
        // Leaving here is required: the loop's iterators may be invalid after the wait and the
        // erase.
        co_return;
    }
}

void ObjectsDispatcher::DestroyAllInstantiated() {
    std::vector<Ref<GameObject>> sent;
    for (auto it = _instantiated.rbegin(); it != _instantiated.rend(); ++it)
        if (IDestroyable* d = destroyableOf(*it)) {
            sent.push_back(*it);
            d->Destroy().Forget();
        }
    // Erased only after the loop, whose iterators it would invalidate. The copies sent off stop
    // counting at once, though they may still be leaving; those without an IDestroyable stay
    // listed.
    std::erase_if(_instantiated, [&](const Ref<GameObject>& e) {
        return std::find(sent.begin(), sent.end(), e) != sent.end();
    });
}

void ObjectsDispatcher::cleanUp() {
    std::erase_if(_instantiated, [](const Ref<GameObject>& e) { return !e.alive(); });
}

int ObjectsDispatcher::InstantiatedCount() const {
    int n = 0;
    // A copy that is leaving still counts while it is alive and listed.
    for (auto& e : _instantiated)
        n += e.alive();
    return n;
}

ObjectsDispatcher::Copy ObjectsDispatcher::IntantiatedLast() const {
    return _instantiated.empty() ? nullptr : _instantiated.back().lock();
}

} // namespace wm
