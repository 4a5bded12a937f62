#pragma once
// A named node of the scene: a transform, components and children. Objects are shared: the
// scene holds one reference, sequences running on them hold others, so a destroyed object stays
// readable (and inert) until the last sequence on it has finished.

#include "platform/core/instance_id.h"
#include "platform/objects/component.h"
#include "platform/objects/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // A new object under `parent`, or a root of the current scene when there is none.
    static std::shared_ptr<GameObject> create(std::string name = "GameObject",
                                              GameObject* parent = nullptr);
    // An object outside every scene (no lifecycle calls) until it is attached; the loader builds
    // scenes and templates this way.
    static std::shared_ptr<GameObject> createDetached(std::string name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    InstanceId instanceId() const { return id_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Engine tag (see the physics layer for the defined list) and physics layer 0..31.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool isDestroyed() const { return destroyed_; }
    // In a loaded scene (or kept across loads), as opposed to detached.
    bool isLive() const { return live_; }
    // Cancelled when the object is destroyed.
    CancellationToken destroyCancellationToken() const { return destroySource_.token(); }

    // Components. Adding to a live, active object runs Awake and OnEnable at once. A destroyed
    // object takes none and answers null (attachComponent would drop and free it).
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        if (destroyed_) return nullptr;
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        ComponentHooks::mark<T>(*c);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    void attachComponent(std::shared_ptr<Component> c);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Whether a component it has (or had) may override one of these ComponentHook bits.
    bool mayHear(std::uint16_t hooks) const { return (componentHooks_ & hooks) != 0; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::shared_ptr<GameObject> self() { return shared_from_this(); }

    // Destroyed at the end of this frame (or after `delaySeconds` of game time).
    static void destroy(GameObject* object, float delaySeconds = 0);
    static void destroy(Component* component, float delaySeconds = 0);
    // Destroyed now; for loaders and tests, not for game code in the middle of a frame.
    static void destroyImmediate(GameObject* object);
    // Keeps a root object across scene loads (a child moves its root).
    static void dontDestroyOnLoad(GameObject* object);

    // The first active object with this name, or with this "a/b/c" path from a root.
    static GameObject* find(std::string_view nameOrPath);

    // Path from the root, "Root/Child/Object".
    std::string path() const;
    // The scene or template file the object was read from; empty when code made it.
    const std::string& sourceFile() const;
    // "<file>: object '<path>'", how a warning about the object's data names it.
    std::string dataOrigin() const;

private:
    friend class Transform;
    friend class World;
    friend class Component;
    friend class SceneLoader;

    explicit GameObject(std::string name);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }
    void attachChild(std::shared_ptr<GameObject> child, int index = -1);
    std::shared_ptr<GameObject> detachChild(GameObject* child);
    void reparent(GameObject* newParent);

    std::string name_;
    InstanceId id_;
    Transform transform_;
    std::string tag_ = "Untagged";
    std::shared_ptr<const std::string> sourceFile_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;          // dontDestroyOnLoad
    std::uint16_t componentHooks_ = 0; // of every component ever attached
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
    CancellationSource destroySource_;
};

// True when the object exists and has not been destroyed.
inline bool alive(const GameObject* o) {
    return o && !o->isDestroyed();
}
inline bool alive(const Component* c) {
    return c && !c->isDestroyed();
}

} // namespace wm
