#pragma once
// Base of everything attached to a GameObject. The engine calls the lifecycle methods in the
// order written in world.h; a component never calls them itself.

#include "platform/core/instance_id.h"
#include "platform/tasks/cancellation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace wm {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// The call-backs the frame loop and the contact ledger may skip for a class that keeps
// Component's empty one.
enum ComponentHook : std::uint16_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookTriggerEnter = 1 << 3,
    kHookTriggerStay = 1 << 4,
    kHookTriggerExit = 1 << 5,
    kHookCollisionEnter = 1 << 6,
    kHookCollisionExit = 1 << 7,
    kAllHooks = 0xff,
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    InstanceId instanceId() const { return id_; }
    // Registered type name (the name used in scene files).
    const std::string& typeName() const;
    // The scene module answers typeName() (objects/ does not know the registry).
    using TypeNameLookup = const std::string& (*)(const Component&);
    static void setTypeNameLookup(TypeNameLookup lookup);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // The ComponentHook bits its class may override (all of them unless made knowing its type).
    std::uint16_t hooks() const { return hooks_; }

    // Cancelled when this component or its object is destroyed; every wait of its sequences
    // passes it, so they end quietly with it.
    CancellationToken destroyCancellationToken() const { return destroySource_.token(); }

    // Physics and visibility call-backs; delivered after the physics step, never inside it.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    std::shared_ptr<GameObject> gameObjectPtr() const { return owner_; }

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;
    friend class SceneLoader;
    friend struct ComponentHooks;

    std::shared_ptr<GameObject> owner_;
    mutable const std::string* typeName_ = nullptr;
    InstanceId id_;
    CancellationSource destroySource_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    int worldSlot_ = -1;
    std::uint16_t hooks_ = kAllHooks;
};

// Works out from a class which call-backs it overrides. It answers "keeps the empty one" only
// when the name found in T is Component's own member; anything else (an override, a hiding
// overload, a private override it cannot see) counts as overriding.
struct ComponentHooks {
    template <class T>
    static constexpr std::uint16_t of() {
        using Step = void();
        using Trigger = void(Collider2D&);
        using Collision = void(Collision2D&);
        std::uint16_t hooks = kAllHooks;
#define WM_KEEPS_EMPTY(member, type, bit)                                                          \
    if constexpr (requires { &T::member; })                                                        \
        if constexpr (std::is_same_v<decltype(&T::member), type Component::*>)                     \
            hooks = std::uint16_t(hooks & ~(bit));
        WM_KEEPS_EMPTY(FixedUpdate, Step, kHookFixedUpdate)
        WM_KEEPS_EMPTY(Update, Step, kHookUpdate)
        WM_KEEPS_EMPTY(LateUpdate, Step, kHookLateUpdate)
        WM_KEEPS_EMPTY(OnTriggerEnter2D, Trigger, kHookTriggerEnter)
        WM_KEEPS_EMPTY(OnTriggerStay2D, Trigger, kHookTriggerStay)
        WM_KEEPS_EMPTY(OnTriggerExit2D, Trigger, kHookTriggerExit)
        WM_KEEPS_EMPTY(OnCollisionEnter2D, Collision, kHookCollisionEnter)
        WM_KEEPS_EMPTY(OnCollisionExit2D, Collision, kHookCollisionExit)
#undef WM_KEEPS_EMPTY
        return hooks;
    }
    // Records it on a component just made as a T.
    template <class T>
    static void mark(Component& c) {
        c.hooks_ = of<T>();
    }
};

// A weak reference from one component's field to another object or component. It never keeps
// its target alive; it reads as empty once the target has been freed. A target that is destroyed
// but still alive (a sequence holds it) stays readable and answers isDestroyed().
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            if constexpr (std::is_base_of_v<Component, T>)
                w_ = std::static_pointer_cast<T>(p->weak_from_this().lock());
            else
                w_ = p->weak_from_this();
            if (!w_.expired()) p_ = p;
        }
    }
    Ref(const std::shared_ptr<T>& p) : w_(p), p_(p.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.lock()) {}

    std::shared_ptr<T> lock() const { return w_.lock(); }
    // The pointer is kept beside the weak one: asking whether it expired is enough.
    T* get() const { return w_.expired() ? nullptr : p_; }
    // Keeps the target alive for the rest of the expression.
    std::shared_ptr<T> operator->() const { return w_.lock(); }
    T& operator*() const { return *w_.lock(); }
    explicit operator bool() const { return !w_.expired(); }
    // True when set and its target is neither freed nor destroyed.
    bool alive() const {
        T* p = get();
        return p && !p->isDestroyed();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::weak_ptr<T> w_;
    T* p_ = nullptr;
};

} // namespace wm
