// Cost of one message delivered to N live subscribers.

#include "core/events/event_aggregator.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace wm::Events;

// Subscribes a chosen number of counters to a fresh aggregator, then times publishing one prebuilt
// message to them. Items are deliveries: 100 subscribers over 1000 iterations count as 100000.
class CountingSubscriber : public ISubscriber<ScreenBeingChanged> {
public:
    void OnEventHandler(const ScreenBeingChanged& e) override {
        benchmark::DoNotOptimize(e.NewScreenName.size());
        ++received;
    }
    long received = 0;
};

void BM_PublishEvent(benchmark::State& state) {
    auto& aggregator = EventAggregator::NewInstance();
    // Holding the shared pointers here keeps the subscribers alive through the timed loop,
    // whatever the aggregator itself holds.
    std::vector<std::shared_ptr<CountingSubscriber>> subscribers;
    for (int i = 0; i < state.range(0); ++i) {
        subscribers.push_back(std::make_shared<CountingSubscriber>());
        aggregator.SubscribeEvent(subscribers.back());
    }
    const ScreenBeingChanged message("Options");
    for (auto _ : state)
        aggregator.PublishEvent(message);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    EventAggregator::NewInstance();
}
BENCHMARK(BM_PublishEvent)->Arg(1)->Arg(100)->Arg(10000)->MinTime(0.2);

} // namespace
