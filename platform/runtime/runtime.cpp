/*
 * Runs one game: construction resets process-wide state and creates the registered modules,
 * frame() advances everything by one frame, and destruction ends the sequences before taking the
 * parts down. Only one Runtime may exist at a time, reached through g_runtime. In a frame, scene
 * updates and fixed steps come before input, updates, animation and drawing, and destroys are
 * processed after drawing. Systems are held as raw pointers and called in the order added, so one
 * must be removed before it dies.
 */
#include "platform/runtime/runtime.h"

#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace wm {

namespace {
Runtime* g_runtime = nullptr;

struct ModuleEntry {
    int order;
    const char* name;
    RuntimeModuleFactory factory;
};
std::vector<ModuleEntry>& modules() {
    // A function-local static exists by the first call, even when that comes from another file's
    // static initialiser.
    static std::vector<ModuleEntry> m;
    return m;
}
} // namespace

void registerRuntimeModule(int order, const char* name, RuntimeModuleFactory factory) {
    auto& m = modules();
    m.push_back({order, name, factory});
    // Stable, so modules of equal order stay in registration order.
    std::stable_sort(m.begin(), m.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

Runtime::Runtime(std::optional<std::uint64_t> randomSeed) {
    if (g_runtime) {
        std::fprintf(stderr, "A wm::Runtime exists already; destroy it before making another.\n");
        std::abort();
    }
    // Set before the modules are built, so a factory can already call current().
    g_runtime = this;
    // A run starts from frame 0 and object 1, whatever ran before it in this process.
    resetProcessState();
    Random::seed(randomSeed.value_or(
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));
    resetInstanceIds();
    Trace::setFrame(0, 0);
    world_ = std::make_unique<World>();
    Scheduler::setCurrent(&scheduler_);
    for (auto& m : modules()) {
        modules_.push_back(m.factory(*this));
        addSystem(modules_.back().get());
    }
}

Runtime::~Runtime() {
    // Ends every sequence first: destroyed objects cancel their waits, the rest are resumed.
    world_->destroyAll();
    mainThread_.reset(); // late posts from workers are dropped from here on
    scheduler_.flushAll();
    world_->sweepGraveyard();
    world_.reset();
    // These pointers lead into modules_, so they go first. The modules then go newest first, the
    // reverse of their creation.
    systems_.clear();
    while (!modules_.empty())
        modules_.pop_back();
    Scheduler::setCurrent(nullptr);
    g_runtime = nullptr;
}

Runtime& Runtime::current() {
    if (!g_runtime) {
        std::fprintf(stderr, "No runtime. Create a wm::Runtime first.\n");
        std::abort();
    }
    return *g_runtime;
}

Runtime* Runtime::tryCurrent() {
    return g_runtime;
}

void Runtime::addSystem(FrameSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Runtime::removeSystem(FrameSystem* s) {
    std::erase(systems_, s);
}

void Runtime::frame(double realSeconds) {
    int steps = clock_.beginFrame(realSeconds);
    scheduler_.setTimes(clock_.time(), clock_.realtime());
    world_->setTime(clock_.time());
    Trace::setFrame(clock_.frameCount(), clock_.time());

    scenes_.update();
    world_->runStarts();
    for (int i = 0; i < steps; ++i) {
        clock_.beginFixedStep();
        world_->runFixedUpdate();
        // The loops run over copies, so a hook may add or remove systems: one added joins at the
        // next loop, while one removed is still called in this loop and must outlive it.
        for (auto* s : std::vector(systems_))
            s->fixedStep(float(Clock::kFixedStep));
        for (auto* s : std::vector(systems_))
            s->afterFixedStep();
        scheduler_.resumeFixedStep();
        clock_.endFixedStep();
    }
    input_.beginFrame();
    for (auto* s : std::vector(systems_))
        s->afterInput();
    // A second pass, so that objects made by the fixed steps or input hooks are started before
    // runUpdate().
    world_->runStarts();
    world_->runUpdate();
    mainThread_->drain();
    scheduler_.resumeDue();
    for (auto* s : std::vector(systems_))
        s->animate(clock_.deltaTime());
    world_->runLateUpdate();
    for (auto* s : std::vector(systems_))
        s->render();
    world_->processDestroys(clock_.time());
    scheduler_.drainReady();
    for (auto* s : std::vector(systems_))
        s->endFrame();
    world_->sweepGraveyard();
}

} // namespace wm
