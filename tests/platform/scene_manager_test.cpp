// Loading scenes by name: activation held back at 0.9, the old scene replaced only on
// activation, and a failed load leaving the running scene alone.

#include "harness/field_probe.h"
#include "harness/fixture_scenes.h"
#include "harness/scene_fixture.h"
#include "platform/render/scene_atlas_load.h"

namespace wm::test {
namespace {

class SceneLoads : public SceneFixture {
protected:
    FixtureScenes scenes;
    SceneManager& manager() { return runtime().scenes(); }

    // Each test starts with Old running and an empty log, so Old tells whether the running scene
    // survived, and any error counted belongs to the test's own load.
    void SetUp() override {
        loadScene(R"({"objects": [{"name": "Old"}]})", "Running");
        step();
        log.clear();
    }
};

TEST_F(SceneLoads, AHeldLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = manager().loadSceneAsync("Meadow");
    // Must be set before the first step: a load that is allowed to activate can finish within a
    // single frame.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    // More frames than the load needs, to show that progress stops at 0.9 and does not creep on
    // while activation is held.
    step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(object("Old"), nullptr) << "the old scene runs while the new one waits";
    EXPECT_EQ(object("Sky"), nullptr);
    EXPECT_EQ(manager().activeSceneName(), "Running");

    op->allowSceneActivation = true;
    step();
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(object("Old"), nullptr);
    ASSERT_NE(object("Sky/Sun"), nullptr);
    EXPECT_EQ(object("Sky/Sun")->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(object("Field")->getComponent<FieldProbe>()->Title, "meadow");
    EXPECT_EQ(manager().activeSceneName(), "Meadow");
}

TEST_F(SceneLoads, ActivationReportsThePreviousAndTheNewScene) {
    std::vector<std::string> changes;
    // The callback refers to the local list, and the manager outlives this test body, so it is
    // taken off again before the list goes away.
    manager().onSceneActivated = [&](const std::string& from, const std::string& to) {
        changes.push_back(from + " -> " + to);
    };
    manager().loadSceneAsync("Meadow");
    step();
    manager().onSceneActivated = nullptr;
    // Comparing the whole list also proves that one activation makes exactly one call.
    EXPECT_EQ(changes, std::vector<std::string>{"Running -> Meadow"});
}

struct FailedLoad {
    const char* name;
    const char* scene;
    const char* reason;
};

// Inherits the setup of SceneLoads, so each case fails against the running scene that holds Old.
class FailedLoads : public SceneLoads, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoads, KeepTheRunningSceneAndLogOneError) {
    auto op = manager().loadSceneAsync(GetParam().scene);
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // A failed load counts as done, yet its progress stays below the 0.9 that marks a scene ready
    // to activate. Callers must therefore check failed() and not wait for the progress alone.
    EXPECT_LT(op->progress(), 0.9f);
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines().back().message.find(GetParam().reason), std::string::npos)
        << log.lines().back().message;
    EXPECT_NE(object("Old"), nullptr);
    EXPECT_EQ(object("Sky"), nullptr);
    EXPECT_EQ(manager().activeSceneName(), "Running");
}

// "../Meadow" would lead to a name that loads elsewhere in these tests, but a path is refused as a
// name before any file is looked for. The first two cases do reach a file, so their reasons name
// it.
INSTANTIATE_TEST_SUITE_P(
    Reasons, FailedLoads,
    ::testing::Values(FailedLoad{"InvalidJson", "Broken", "Broken.json: not valid JSON"},
                      FailedLoad{"MissingFile", "Nowhere", "Nowhere.json: cannot read"},
                      FailedLoad{"NotAName", "../Meadow", "not a scene name"},
                      FailedLoad{"EmptyName", "", "not a scene name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoads, ALoadQueuedBehindAFailedOneStillHappens) {
    auto broken = manager().loadSceneAsync("Broken");
    auto good = manager().loadSceneAsync("Meadow");
    // One frame has to deal with both loads: the failure ends the first without blocking or
    // dropping the one queued after it.
    step();
    EXPECT_TRUE(broken->failed());
    EXPECT_TRUE(good->isDone());
    EXPECT_FALSE(good->failed());
    EXPECT_EQ(manager().activeSceneName(), "Meadow");
}

// No step is taken here: loadFirstScene does the whole load within the call and returns whether it
// worked. A later failure leaves Meadow in place, as with the queued loads.
TEST_F(SceneLoads, TheFirstSceneLoadsBeforeAnyFrameOrReportsFailure) {
    EXPECT_TRUE(manager().loadFirstScene("Meadow"));
    EXPECT_NE(object("Sky"), nullptr);
    EXPECT_FALSE(manager().loadFirstScene("Broken"));
    EXPECT_NE(object("Sky"), nullptr);
}

// A preparation begun before the runtime existed (the host's, for the first scene's atlases)
// serves that scene's load: finished before the build, told of the activation, not made again.
TEST_F(SceneLoads, TheFirstSceneTakesThePreparationAlreadyBegunForIt) {
    // Counts through pointers to the test's locals, because the manager takes ownership of the
    // preparation and the test has no object left to ask.
    struct Counted final : ScenePreparation {
        int* finishes;
        int* activations;
        Counted(int* f, int* a) : finishes(f), activations(a) {}
        void finish() override { ++*finishes; }
        void activated() override { ++*activations; }
    };
    // The preparer is static and would carry over into later tests, so a destructor puts the usual
    // one back however this test ends.
    struct Restore {
        ~Restore() { SceneManager::setPreparer(&SceneAtlasLoad::forScene); }
    } restore;
    int made = 0, finished = 0, activated = 0, givenFinished = 0, givenActivated = 0;
    SceneManager::setPreparer([&](const std::string&) -> std::unique_ptr<ScenePreparation> {
        ++made;
        return std::make_unique<Counted>(&finished, &activated);
    });
    // The preparer installed above must stay unused here; made is still 0 afterwards, while the
    // given preparation is finished and activated once each.
    EXPECT_TRUE(manager().loadFirstScene(
        "Meadow", std::make_unique<Counted>(&givenFinished, &givenActivated)));
    EXPECT_NE(object("Sky"), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(givenFinished, 1);
    EXPECT_EQ(givenActivated, 1);
    EXPECT_TRUE(manager().loadFirstScene("Meadow")) << "without one, the preparer makes it";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace wm::test
