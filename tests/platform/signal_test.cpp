// The handler lists behind every event of the input components.

#include "harness/scene_fixture.h"
#include "platform/objects/signal.h"

namespace wm::test {
namespace {

// Signals are raised with lambdas and with this component's member function as handlers, and the
// tests compare what was recorded. The record is a vector owned by the test, so it can still be
// read after the component is freed.
struct Listener : Component {
    std::vector<int>* calls = nullptr;
    void onValue(int v) { calls->push_back(v); }
};

using Signals = SceneFixture;

TEST_F(Signals, HandlersRunInTheOrderTheySubscribed) {
    Signal<int> s;
    std::string order;
    s.subscribe([&](int) { order += "a"; });
    int b = s.subscribe([&](int) { order += "b"; });
    s.subscribe([&](int) { order += "c"; });
    s.raise(1);
    s.unsubscribe(b);
    s.raise(2);
    // The first raise adds "abc"; with b gone, the second adds "ac".
    EXPECT_EQ(order, "abcac");
    EXPECT_EQ(s.subscriberCount(), 2u);
    s.unsubscribe(0); // the id a component holds before it ever subscribed
    EXPECT_EQ(s.subscriberCount(), 2u);
}

TEST_F(Signals, ChangesMadeInsideAHandlerApplyFromTheNextRaise) {
    Signal<> s;
    int late = 0, victim = 0, id = 0;
    // Captures id by reference because it gets its value only after this handler is subscribed.
    s.subscribe([&] {
        s.unsubscribe(id);
        s.subscribe([&] { ++late; });
    });
    id = s.subscribe([&] { ++victim; });
    s.raise();
    EXPECT_EQ(victim, 1) << "this raise still calls the list it started with";
    EXPECT_EQ(late, 0);
    s.raise();
    EXPECT_EQ(victim, 1);
    // The second raise adds another late handler, which would first run in a third, so the count
    // is 1.
    EXPECT_EQ(late, 1);
}

TEST_F(Signals, ADestroyedComponentsHandlerIsSkipped) {
    std::vector<int> calls;
    auto o = GameObject::create("Listener");
    auto* l = o->addComponent<Listener>();
    l->calls = &calls;
    Signal<int> s;
    s.subscribe(l, &Listener::onValue);
    s.raise(1);
    // The test's own pointer o keeps the object in memory, so the next raise meets a component
    // that is destroyed but not yet freed.
    GameObject::destroy(o.get());
    step();
    s.raise(2);
    o.reset();
    s.raise(3); // and once it is freed
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(Signals, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Signal<> s;
    int after = 0;
    s.subscribe([] { throw std::runtime_error("boom"); });
    s.subscribe([&] { ++after; });
    s.raise();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.countContaining("boom"), 1u);
}

} // namespace
} // namespace wm::test
