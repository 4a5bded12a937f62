/*
 * Keeps the tree of game objects: parents own their children and components through shared
 * pointers, and parent_ points back up. An object can be built detached; once it is live, changes
 * to its components, activity or place in the tree are passed on to the current World, which
 * handles activation. Destruction also goes through the World when there is one, and
 * destroyImmediate takes the tree apart itself when there is none. The lookups at the end search
 * by name or path and describe an object for messages.
 */
#include "platform/objects/game_object.h"

#include "platform/core/log.h"
#include "platform/objects/world.h"

#include <algorithm>
#include <atomic>

namespace wm {

namespace detail {
// Counts objects in memory, not in the scene: a destroyed object still held by a shared pointer is
// included until its destructor runs.
std::atomic<std::size_t> g_objectCount{0};
}

GameObject::GameObject(std::string name)
    : name_(std::move(name)), id_(nextInstanceId()), transform_(*this) {
    ++detail::g_objectCount;
}

GameObject::~GameObject() {
    --detail::g_objectCount;
}

// The shared pointer must exist before anything else is done with the object, since
// attachComponent and reparent call shared_from_this. The caller holds the sole reference.
std::shared_ptr<GameObject> GameObject::createDetached(std::string name) {
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

// With neither a parent nor a current world the object stays detached, and it lives only as long
// as the caller keeps the result.
std::shared_ptr<GameObject> GameObject::create(std::string name, GameObject* parent) {
    auto o = createDetached(std::move(name));
    if (parent)
        parent->attachChild(o);
    else if (auto* w = World::tryCurrent())
        w->addRoot(o);
    return o;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so just the flag changes; the World hears of
    // it only when the effective state flips.
    if (!live_ || was == now) return;
    if (now)
        World::current().activate(*this);
    else
        World::current().deactivate(*this);
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("layer {} of '{}' is outside 0..31; using 0", layer, name_);
        layer = 0;
    }
    layer_ = layer;
}

void GameObject::attachComponent(std::shared_ptr<Component> c) {
    if (destroyed_ || !c) return;
    c->owner_ = shared_from_this();
    // Merges the component's call-back bits into the object's own: 0b001 joined with 0b010 gives
    // 0b011.
    componentHooks_ = std::uint16_t(componentHooks_ | c->hooks_);
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!live_) return;
    auto& w = World::current();
    // Registration comes before enabling, and a component added to an inactive object is
    // registered but not enabled.
    w.registerComponent(ref);
    if (activeInHierarchy()) w.enableComponent(ref);
}

// Does not take the child out of an earlier parent's list; reparent detaches it first. An index
// that is negative or past the end appends, so with 3 children index 3 and index 9 both put it
// last.
void GameObject::attachChild(std::shared_ptr<GameObject> child, int index) {
    child->parent_ = this;
    if (index < 0 || index > int(children_.size()))
        children_.push_back(child);
    else
        children_.insert(children_.begin() + index, child);
    if (live_ && !child->live_) World::current().goLive(*child);
}

std::shared_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Held across the erase, because the list may own the last reference and child is still
    // written to below.
    auto keep = *it;
    children_.erase(it);
    child->parent_ = nullptr;
    return keep;
}

void GameObject::reparent(GameObject* newParent) {
    // Read before the move, since detaching clears parent_ and with it the old ancestors' say in
    // the answer.
    bool wasActive = activeInHierarchy();
    std::shared_ptr<GameObject> keep;
    if (parent_)
        keep = parent_->detachChild(this);
    else if (live_)
        World::current().detachRoot(*this);
    if (!keep) keep = shared_from_this();
    if (newParent) {
        newParent->attachChild(keep);
    } else if (live_) {
        World::current().attachAsRoot(keep);
    }
    bool nowActive = activeInHierarchy();
    if (live_ && wasActive != nowActive) {
        if (nowActive)
            World::current().activate(*this);
        else
            World::current().deactivate(*this);
    }
}

void GameObject::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    auto* w = World::tryCurrent();
    // An object that is not live, or has no world, is destroyed at once and the delay is ignored.
    if (!w || !object->live_) {
        destroyImmediate(object);
        return;
    }
    w->queueDestroy(object, delaySeconds);
}

void GameObject::destroy(Component* component, float delaySeconds) {
    if (!component || component->destroyed_) return;
    if (auto* w = World::tryCurrent()) w->queueDestroy(component, delaySeconds);
}

void GameObject::destroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (auto* w = World::tryCurrent()) {
        w->destroyNow(*object);
        return;
    }
    // No world: a detached tree being thrown away; no lifecycle ran, so none ends.
    auto keep = object->shared_from_this();
    // Set first, so a nested call for this object returns at the check at the top.
    object->destroyed_ = true;
    object->destroySource_.cancel();
    for (auto& c : object->components_) {
        c->destroyed_ = true;
        c->destroySource_.cancel();
    }
    // Walks a copy, because each child removes itself from children_ through detachChild during
    // its own call.
    for (auto& ch : std::vector(object->children_))
        destroyImmediate(ch.get());
    if (object->parent_) object->parent_->detachChild(object);
    // Breaks an ownership cycle: attachComponent gave each component a shared pointer to this
    // object, so neither side would be freed while the list stands.
    object->components_.clear();
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed_) return;
    // The mark goes on the topmost ancestor, so the whole tree that holds the object is kept with
    // it.
    GameObject* root = object;
    while (root->parent_)
        root = root->parent_;
    if (root->live_) World::current().makePersistent(*root);
    root->persistent_ = true;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
    auto* w = World::tryCurrent();
    if (!w) return nullptr;
    GameObject* found = nullptr;
    // "Farm/Barn/Door" looks for a root named "Farm" and asks its transform for "Barn/Door". Scene
    // roots come before persistent ones, and if one "Farm" has no active match the next root of
    // that name is tried.
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto slash = nameOrPath.find('/');
        auto rootName = nameOrPath.substr(0, slash);
        for (auto* roots : {&w->sceneRoots(), &w->persistentRoots()})
            for (auto& r : *roots) {
                if (found || r->name() != rootName) continue;
                auto* t = r->transform().find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
            }
        return found;
    }
    w->forEachObject([&](GameObject& o) {
        if (!found && o.name() == nameOrPath && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::string GameObject::path() const {
    // Built from the leaf upwards: "Door", then "Barn/Door", then "Farm/Barn/Door".
    std::string p = name_;
    for (auto* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

const std::string& GameObject::sourceFile() const {
    // Static, so the returned reference stays valid when the object has no source file.
    static const std::string none;
    return sourceFile_ ? *sourceFile_ : none;
}

std::string GameObject::dataOrigin() const {
    if (!sourceFile_) return fmt::format("object '{}'", path());
    return fmt::format("{}: object '{}'", *sourceFile_, path());
}

} // namespace wm
