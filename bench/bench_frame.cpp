// Cost of a frame of the loop: bare, and with 1 000 objects whose Update does nothing.

#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>

namespace {

class EmptyUpdate : public wm::Component {
protected:
    void Update() override {}
};

void runFrames(benchmark::State& state, int objects) {
    wm::Runtime runtime;
    for (int i = 0; i < objects; ++i)
        wm::GameObject::create("Object")->addComponent<EmptyUpdate>();
    runtime.frame(1.0 / 60); // Start runs once, outside the measurement
    for (auto _ : state)
        runtime.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * objects);
}

// The baseline the other frame costs are read against.
void BM_FrameEmpty(benchmark::State& state) {
    runFrames(state, 0);
}
BENCHMARK(BM_FrameEmpty)->MinTime(0.2);

void BM_FrameOf1000EmptyUpdates(benchmark::State& state) {
    runFrames(state, 1000);
}
BENCHMARK(BM_FrameOf1000EmptyUpdates)->MinTime(0.2);

} // namespace
