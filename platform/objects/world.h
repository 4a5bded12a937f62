#pragma once
// The live objects of a run: the roots of the loaded scene, the roots kept across loads, the
// lists the frame loop walks, and destruction.
//
// Lifecycle order (the game's timing depends on it):
// - An object becoming active in the hierarchy: per component in order, Awake (first time only)
//   then OnEnable; then its active children, parent first.
// - Start: once, before the component's first FixedUpdate or Update, in creation order.
// - Deactivation: OnDisable per component, then the active children.
// - Destruction (end of frame, or at once by the loader): children first; per component OnDisable
//   (when enabled) then OnDestroy (when it was awoken); then the destruction tokens are
//   cancelled and the object leaves the scene. Its memory lives while sequences still hold it.

#include "platform/objects/game_object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace wm {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* tryCurrent();

    const std::vector<std::shared_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::shared_ptr<GameObject>>& persistentRoots() const {
        return persistentRoots_;
    }

    // Makes a detached object a live root of the scene (its lifecycle starts).
    void addRoot(std::shared_ptr<GameObject> object);
    // Every live object, depth-first, scene roots then kept roots, inactive ones included.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    std::size_t liveObjectCount() const { return liveObjects_; }
    std::size_t heldDestroyedCount() const { return graveyard_.size(); }
    // GameObjects in memory, live or not (leak checks).
    static std::size_t allocatedObjectCount();
    static std::size_t allocatedComponentCount();

    // Object created / destroyed hooks, for the trace.
    std::function<void(GameObject&)> onObjectCreated, onObjectDestroyed;

private:
    // The wiring: only the engine's objects, frame loop and scene changes call it.
    friend class GameObject;
    friend class Component;
    friend class Runtime;
    friend class SceneManager;

    // Frame phases.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void processDestroys(double gameTime); // end of frame
    void sweepGraveyard();

    // Scene change: destroys every root not kept across loads, now.
    void unloadScene();
    void destroyAll();

    // Called by GameObject and Component.
    // Destroyed at the end of the frame once `delay` game seconds have passed.
    void queueDestroy(GameObject* o, double delay);
    void queueDestroy(Component* c, double delay);
    void setTime(double gameTime) { now_ = gameTime; }
    void destroyNow(GameObject& o);
    void destroyNow(Component& c);
    void goLive(GameObject& o);
    void markLive(GameObject& o);
    void activate(GameObject& o);
    void deactivate(GameObject& o);
    void attachAsRoot(std::shared_ptr<GameObject> o);
    void detachRoot(GameObject& o);
    void makePersistent(GameObject& root);
    void registerComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);

    struct PendingDestroy {
        double at;
        std::weak_ptr<GameObject> object;
        std::weak_ptr<Component> component;
    };

    enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPhases };
    template <class F>
    void forEachDispatched(Phase phase, F&& call);
    void compactDispatch();
    void listSlot(int slot);

    std::vector<std::shared_ptr<GameObject>> sceneRoots_, persistentRoots_;
    std::vector<Component*> dispatch_;
    // Slots of dispatch_, in its order: the components not started yet, and per phase those
    // whose class overrides its call-back. Rebuilt when dispatch_ is compacted.
    std::vector<int> unstarted_;
    std::vector<int> phaseSlots_[kPhases];
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::size_t liveObjects_ = 0;
    bool dispatchDirty_ = false;
    double now_ = 0;
};

} // namespace wm
