#pragma once
// One run of the game: the world, the clock, the scheduler, input and scenes, and the frame
// loop that drives them in a fixed order:
//
//   scene activation -> Start -> fixed steps (FixedUpdate, physics, contact call-backs,
//   physics waits) -> input -> Start -> Update -> work posted by other threads -> resumed waits ->
//   animations and tweens -> LateUpdate -> render -> end-of-frame destroys -> waits ended by those
//   destroys
//
// Engine modules (physics, animation, rendering, audio) plug in as FrameSystems; find one with
// Runtime::current().system<T>().
// Tests make their own Runtime; only one exists at a time. Making one puts the process-wide
// state back to its start values (platform/core/process_state.h) and seeds the random
// generator: with the given seed for a repeatable run, else from the clock.

#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/objects/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/main_thread_queue.h"
#include "platform/tasks/scheduler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace wm {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void fixedStep(float /*dt*/) {} // after FixedUpdate: the physics step
    virtual void afterFixedStep() {}        // contact call-backs
    virtual void afterInput() {}
    virtual void animate(float /*dt*/) {} // animations, tweens, particles
    virtual void render() {}
    virtual void endFrame() {}
};

class Runtime;

// Engine modules register a factory once (from a static initialiser in their .cpp); every
// Runtime makes one of each, lowest order first, and destroys them in reverse after the world.
using RuntimeModuleFactory = std::unique_ptr<FrameSystem> (*)(Runtime&);
void registerRuntimeModule(int order, const char* name, RuntimeModuleFactory factory);

#define WM_RUNTIME_MODULE(Type, order)                                                             \
    static const bool wm_module_##Type =                                                           \
        (::wm::registerRuntimeModule(order, #Type,                                                 \
                                     [](::wm::Runtime& r) -> std::unique_ptr<::wm::FrameSystem> {  \
                                         return std::make_unique<Type>(r);                         \
                                     }),                                                           \
         true);

class Runtime {
public:
    explicit Runtime(std::optional<std::uint64_t> randomSeed = std::nullopt);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* tryCurrent();

    World& world() { return *world_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    // Work finished on other threads continues here, at the wait phase of the frame.
    MainThreadQueue& mainThread() { return *mainThread_; }
    MainThreadQueue::Handle mainThreadHandle() const { return mainThread_; }

    // Systems run in the order added; the runtime does not own them.
    void addSystem(FrameSystem* s);
    void removeSystem(FrameSystem* s);
    template <class T>
    T* system() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // One frame of `realSeconds` wall-clock time.
    void frame(double realSeconds);

private:
    std::unique_ptr<World> world_;
    Clock clock_;
    Scheduler scheduler_;
    Input input_;
    SceneManager scenes_;
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    std::vector<FrameSystem*> systems_;
    std::vector<std::unique_ptr<FrameSystem>> modules_;
};

} // namespace wm
