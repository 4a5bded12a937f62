// A sequence that outlives its object: the waits end at once, the steps run as no-ops on the
// destroyed object, and no memory is used after it is freed (run under AddressSanitizer).

#include "harness/scene_fixture.h"
#include "platform/tasks/scheduler.h"

namespace wm::test {
namespace {

struct Record {
    std::vector<std::string> steps;
    double resumedAt = -1;
    bool activeAfter = false;
};

struct Waiter : Component {
    std::shared_ptr<Record> record = std::make_shared<Record>();
    int value = 7;

    Task<> longWait() {
        record->steps.push_back("start");
        co_await Scheduler::current().delay(1.0, destroyCancellationToken());
        record->resumedAt = Scheduler::current().gameTime();
        gameObject().setActive(false); // engine call on a destroyed object: nothing happens
        record->activeAfter = gameObject().activeSelf();
        value = 8; // still our memory: ASan would flag a freed component here
        record->steps.push_back(isDestroyed() ? "after, destroyed" : "after, alive");
    }
};

using Lifetime = SceneFixture;

TEST_F(Lifetime, DestroyedOwnerEndsTheWaitAtOnceAndTheSequenceGoesOn) {
    auto go = GameObject::create("Owner");
    auto* w = go->addComponent<Waiter>();
    auto record = w->record;
    std::weak_ptr<Component> weak = w->weak_from_this();
    w->longWait().Forget();
    EXPECT_EQ(record->steps, std::vector<std::string>{"start"});
    stepSeconds(0.2);
    GameObject::destroy(go.get()); // takes effect at the end of the next frame
    go.reset();
    step();
    EXPECT_NEAR(record->resumedAt, now(), 1e-9) << "the wait must end with its owner";
    EXPECT_LT(record->resumedAt, 0.25);
    EXPECT_EQ(record->steps, (std::vector<std::string>{"start", "after, destroyed"}));
    EXPECT_TRUE(record->activeAfter) << "a destroyed object ignores setActive";
    EXPECT_TRUE(weak.expired()) << "the component must be freed once its sequence ended";
}

TEST_F(Lifetime, SceneChangeWithManyWaitingSequencesLeaksNothing) {
    std::size_t objectsBefore = World::allocatedObjectCount();
    std::size_t componentsBefore = World::allocatedComponentCount();
    for (int i = 0; i < 100; ++i) {
        auto go = GameObject::create("W" + std::to_string(i));
        go->addComponent<Waiter>()->longWait().Forget();
    }
    step();
    loadScene(R"({"objects": [{"name": "Empty"}]})", "Next");
    step(2);
    EXPECT_EQ(World::allocatedObjectCount(), objectsBefore + 1);
    EXPECT_EQ(World::allocatedComponentCount(), componentsBefore);
}

} // namespace
} // namespace wm::test
