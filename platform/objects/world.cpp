/*
 * Runs the lifecycle of objects and their components, from going live to being freed. Going live
 * gives each component a slot in one dispatch array, and the start and phase lists hold indices
 * into it. Destruction nulls the slot, which keeps the other indices valid; compaction later
 * renumbers them, so it must not run inside a walk. Destroyed objects wait in a graveyard until
 * nothing else refers to them. Call-backs may change the tree midway, hence the copied lists and
 * repeated flag checks.
 */
#include "platform/objects/world.h"

#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace wm {

namespace detail {
extern std::atomic<std::size_t> g_objectCount;
extern std::atomic<std::size_t> g_componentCount;
} // namespace detail

namespace {
World* g_world = nullptr;

// Copies, so call-backs may add or destroy objects while we walk.
std::vector<std::shared_ptr<Component>> componentsOf(const GameObject& o) {
    return o.components();
}
std::vector<std::shared_ptr<GameObject>> childrenOf(const GameObject& o) {
    return o.children();
}
} // namespace

World::World() {
    g_world = this;
}

World::~World() {
    // Runs before g_world is cleared, so OnDisable and OnDestroy call-backs can still reach the
    // world through current().
    destroyAll();
    if (g_world == this) g_world = nullptr;
}

World& World::current() {
    if (!g_world) {
        std::fprintf(stderr, "No world. Create a wm::Runtime before making live objects.\n");
        std::abort();
    }
    return *g_world;
}

World* World::tryCurrent() {
    return g_world;
}

std::size_t World::allocatedObjectCount() {
    return detail::g_objectCount.load();
}
std::size_t World::allocatedComponentCount() {
    return detail::g_componentCount.load();
}

void World::addRoot(std::shared_ptr<GameObject> object) {
    if (!object || object->destroyed_) return;
    if (object->parent_) object->parent_->detachChild(object.get());
    // Taken before the move empties `object`; the root list then keeps the object alive.
    GameObject& o = *object;
    attachAsRoot(std::move(object));
    if (!o.live_) goLive(o);
}

void World::attachAsRoot(std::shared_ptr<GameObject> o) {
    auto& roots = o->persistent_ ? persistentRoots_ : sceneRoots_;
    roots.push_back(std::move(o));
}

void World::detachRoot(GameObject& o) {
    for (auto* roots : {&sceneRoots_, &persistentRoots_}) {
        auto it =
            std::find_if(roots->begin(), roots->end(), [&](auto& r) { return r.get() == &o; });
        if (it != roots->end()) {
            roots->erase(it);
            return;
        }
    }
}

void World::makePersistent(GameObject& root) {
    if (root.persistent_) return;
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](auto& r) { return r.get() == &root; });
    if (it == sceneRoots_.end()) return;
    persistentRoots_.push_back(*it);
    sceneRoots_.erase(it);
}

void World::goLive(GameObject& o) {
    if (o.live_ || o.destroyed_) return;
    // The whole subtree, inactive objects included, is marked and registered before the first
    // Awake, so call-backs already find every descendant live.
    markLive(o);
    if (o.activeInHierarchy()) activate(o);
}

void World::markLive(GameObject& o) {
    if (o.live_ || o.destroyed_) return;
    o.live_ = true;
    ++liveObjects_;
    if (onObjectCreated) onObjectCreated(o);
    for (auto& c : o.components_)
        registerComponent(*c);
    for (auto& ch : o.children_)
        markLive(*ch);
}

void World::registerComponent(Component& c) {
    if (c.worldSlot_ >= 0) return;
    c.worldSlot_ = int(dispatch_.size());
    dispatch_.push_back(&c);
    listSlot(c.worldSlot_);
}

namespace {
constexpr std::uint16_t kPhaseHooks[] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
}

void World::listSlot(int slot) {
    const Component& c = *dispatch_[std::size_t(slot)];
    if (!c.started_) unstarted_.push_back(slot);
    for (int p = 0; p < kPhases; ++p)
        if (c.hooks_ & kPhaseHooks[p]) phaseSlots_[p].push_back(slot);
}

void World::enableComponent(Component& c) {
    if (c.destroyed_ || !c.owner_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call so that a nested activation can't run Awake twice. Awake may disable
        // or destroy the component, so the next condition reads the flags afresh; a component that
        // is disabled from the outset still awakes, without OnEnable.
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyed_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void World::disableComponent(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable: a component that was never enabled, or is
    // already disabled, hears nothing.
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    c.OnDisable();
}

void World::activate(GameObject& o) {
    for (auto& c : componentsOf(o)) {
        // Rechecked per component because a call-back may have destroyed or deactivated the
        // object; the remaining components are then left as they are.
        if (o.destroyed_ || !o.activeInHierarchy()) return;
        enableComponent(*c);
    }
    for (auto& ch : childrenOf(o))
        if (ch->activeSelf_ && !ch->destroyed_ && o.activeInHierarchy()) activate(*ch);
}

void World::deactivate(GameObject& o) {
    for (auto& c : componentsOf(o))
        disableComponent(*c);
    for (auto& ch : childrenOf(o))
        if (ch->activeSelf_) deactivate(*ch);
}

void World::forEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (auto& ch : childrenOf(o))
            walk(*ch);
    };
    for (auto& r : std::vector(sceneRoots_))
        walk(*r);
    for (auto& r : std::vector(persistentRoots_))
        walk(*r);
}

template <class F>
void World::forEachDispatched(Phase phase, F&& call) {
    // Components added during the walk wait for the next phase; removed ones leave a hole.
    // Only classes that override the phase's call-back are listed.
    const auto& slots = phaseSlots_[phase];
    // The size is fixed first and slots are read by index, since a call may register components
    // and make the vector reallocate. With 5 slots at the start, one appended as the sixth isn't
    // visited in this walk.
    std::size_t n = slots.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = dispatch_[std::size_t(slots[i])];
        if (c && c->isActiveAndEnabled()) call(*c);
    }
}

void World::runStarts() {
    // Components added during the walk wait for the next one, as in every phase.
    std::size_t n = unstarted_.size(), kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int slot = unstarted_[i];
        Component* c = dispatch_[std::size_t(slot)];
        if (!c || c->started_) continue;
        // Destroyed in Awake (a second copy of a kept service): it never starts.
        if (!c->isActiveAndEnabled() || c->destroyQueued_ || c->owner_->destroyQueued_) {
            unstarted_[kept++] = slot;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    unstarted_.erase(unstarted_.begin() + std::ptrdiff_t(kept),
                     unstarted_.begin() + std::ptrdiff_t(n));
}

void World::runFixedUpdate() {
    // A component that was inactive during runStarts can be activated by an earlier one in this
    // walk; the started_ test holds back its call-back until Start has run.
    forEachDispatched(kFixedPhase, [](Component& c) {
        if (c.started_) c.FixedUpdate();
    });
}

void World::runUpdate() {
    forEachDispatched(kUpdatePhase, [](Component& c) {
        if (c.started_) c.Update();
    });
}

void World::runLateUpdate() {
    forEachDispatched(kLatePhase, [](Component& c) {
        if (c.started_) c.LateUpdate();
    });
}

void World::queueDestroy(GameObject* o, double delay) {
    // The first request wins: after one with a delay of 5, another with 0 changes nothing.
    if (o->destroyQueued_) return;
    o->destroyQueued_ = true;
    pendingDestroys_.push_back({now_ + std::max(0.0, delay), o->weak_from_this(), {}});
}

void World::queueDestroy(Component* c, double delay) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    pendingDestroys_.push_back({now_ + std::max(0.0, delay), {}, c->weak_from_this()});
}

void World::processDestroys(double gameTime) {
    now_ = gameTime;
    // Moved out so that an OnDestroy that queues more destruction appends to the fresh list, not
    // the one being walked; those requests are looked at on the next call, even with no delay.
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& p : pending) {
        // A microsecond of slack: delays arrive as floats (0.2f is a hair above 0.2).
        if (p.at > gameTime + 1e-6) {
            pendingDestroys_.push_back(p);
            continue;
        }
        if (auto o = p.object.lock())
            destroyNow(*o);
        else if (auto c = p.component.lock())
            destroyNow(*c);
    }
    if (dispatchDirty_) compactDispatch();
}

void World::destroyNow(Component& c) {
    if (c.destroyed_) return;
    auto keep = c.shared_from_this();
    disableComponent(c);
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    c.destroySource_.cancel();
    if (c.worldSlot_ >= 0) {
        dispatch_[std::size_t(c.worldSlot_)] = nullptr;
        c.worldSlot_ = -1;
        dispatchDirty_ = true;
    }
    if (auto& owner = c.owner_; owner && !owner->destroyed_) {
        auto& list = owner->components_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
}

void World::destroyNow(GameObject& o) {
    if (o.destroyed_) return;
    auto keep = o.shared_from_this();
    for (auto& ch : childrenOf(o))
        destroyNow(*ch);
    bool wasLive = o.live_;
    // The components stay in components_, unlike in the overload above: a held object remains
    // readable, and sweepGraveyard counts on finding them there.
    for (auto& c : componentsOf(o)) {
        if (c->destroyed_) continue;
        disableComponent(*c);
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        c->destroySource_.cancel();
        if (c->worldSlot_ >= 0) {
            dispatch_[std::size_t(c->worldSlot_)] = nullptr;
            c->worldSlot_ = -1;
            dispatchDirty_ = true;
        }
    }
    o.destroyed_ = true;
    o.destroySource_.cancel();
    if (o.parent_)
        o.parent_->detachChild(&o);
    else
        detachRoot(o);
    if (wasLive) {
        --liveObjects_;
        if (onObjectDestroyed) onObjectDestroyed(o);
    }
    o.live_ = false;
    // Components and the object point at each other; the graveyard breaks that ring once no
    // sequence holds either any more.
    graveyard_.push_back(std::move(keep));
}

void World::sweepGraveyard() {
    // An object with 2 components has 3 references when nothing else holds it: the graveyard's and
    // one from each component. A fourth, or a second reference to either component, keeps it for a
    // later sweep.
    auto held = [](const GameObject& o) {
        // References: the graveyard's, `self` of each component, and nothing else.
        if (std::size_t(o.weak_from_this().use_count()) > 1 + o.components_.size()) return true;
        for (auto& c : o.components_)
            if (c.use_count() > 1) return true;
        return false;
    };
    std::erase_if(graveyard_, [&](std::shared_ptr<GameObject>& o) {
        if (held(*o)) return false;
        // Freeing the components releases their references to the object, which the graveyard
        // entry still keeps alive; returning true then drops that last one.
        auto comps = std::move(o->components_);
        o->components_.clear();
        comps.clear();
        return true;
    });
}

void World::compactDispatch() {
    std::erase(dispatch_, nullptr);
    // Slots shift when the holes go, so the lists are rebuilt from scratch: with the second of
    // three components gone, the third moves from slot 2 to 1. Started components aren't put back
    // into unstarted_.
    unstarted_.clear();
    for (auto& slots : phaseSlots_)
        slots.clear();
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        dispatch_[i]->worldSlot_ = int(i);
        listSlot(int(i));
    }
    dispatchDirty_ = false;
}

void World::unloadScene() {
    for (auto& r : std::vector(sceneRoots_))
        destroyNow(*r);
    compactDispatch();
}

void World::destroyAll() {
    for (auto& r : std::vector(sceneRoots_))
        destroyNow(*r);
    for (auto& r : std::vector(persistentRoots_))
        destroyNow(*r);
    compactDispatch();
    sweepGraveyard();
}

} // namespace wm
