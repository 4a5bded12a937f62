// The general dispatcher and the ones built on it: which template a creation uses, how copies
// are named and placed, and how the oldest copy leaves once there are too many.

#include "core/helpers/fiber_helper.h"
#include "core/helpers/i_destroyable.h"
#include "platform/scene/component_registry.h"
#include "world/dispatchers/multi_objects_dispatcher.h"
#include "world/dispatchers/objects_dispatcher.h"
#include "world/dispatchers/small_chick_dispatcher.h"
#include "world/dispatchers/time_objects_dispatcher.h"
#include "world/world_fixture.h"

namespace wm::test {

// Leaves two seconds after it is asked to, like a snail hurrying away.
class SlowLeaver : public Component, public IDestroyable {
public:
    // True from the moment Destroy is called, which lets the dispatcher pass over this copy when
    // it looks for the next one to trim.
    bool DestroyInProgress() const override { return leaving_; }
    Task<> Destroy() override {
        // Set before the wait, so that a creation during those two seconds already sees the copy
        // as leaving.
        leaving_ = true;
        // The token ties the wait to this component's life, so it does not go on for an object
        // destroyed earlier.
        co_await FiberHelper::DelaySmart(2000, destroyCancellationToken());
        GameObject::destroy(&gameObject());
    }

private:
    bool leaving_ = false;
};
// Registration lets the Snail template name this component as a type in its JSON.
WM_REGISTER_COMPONENT_NO_FIELDS(SlowLeaver)

namespace {

// Each test picks its templates and limits through loadDispatcher, creates copies under Crate and
// reads the outcome from the children's names. Apple, Pear and Plum leave at once, Snail leaves
// slowly and Stone has no removal component.
class ObjectsDispatcherTest : public WorldFixture {
protected:
    void SetUp() override {
        addTemplate("Apple", R"({"name": "Apple", "components": [{"type": "Destroyable"}]})");
        addTemplate("Pear", R"({"name": "Pear", "components": [{"type": "Destroyable"}]})");
        addTemplate("Plum", R"({"name": "Plum", "components": [{"type": "Destroyable"}]})");
        addTemplate("Snail", R"({"name": "Snail", "components": [{"type": "SlowLeaver"}]})");
        addTemplate("Stone", R"({"name": "Stone"})");
    }
    void loadDispatcher(const std::string& fields, const std::string& type = "ObjectsDispatcher",
                        const std::string& extraComponents = "") {
        // The text after the type closes its quote and adds a comma, so fields must not be empty.
        // extraComponents follows the finished component and therefore brings its own leading
        // comma.
        loadWorld({R"({"name": "Crate", "position": [1, 1], "components": [{"type": ")" + type +
                       "\", " + fields + "}" + extraComponents + "]}",
                   R"({"name": "Shelf", "position": [-3, 2]})"});
        // Fetched by the base type, so the same pointer serves the dispatchers derived from it.
        dispatcher_ = get<ObjectsDispatcher>("Crate");
        ASSERT_NE(dispatcher_, nullptr);
    }
    ObjectsDispatcher::Copy next(Vec3 at = {}, Transform* parent = nullptr, bool root = false) {
        // A creation that trims a slow leaver completes later; its copy exists at once.
        auto task = dispatcher_->InstaniateNext(at, parent, root);
        // Null means either that nothing was created or that a trim is still under way, so tests
        // with slow leavers look at the children instead.
        return task.isCompleted() ? task.result() : nullptr;
    }
    std::vector<std::string> madeNames() { return childNames("Crate"); }

    ObjectsDispatcher* dispatcher_ = nullptr;
};

TEST_F(ObjectsDispatcherTest, TheFirstNextCreationUsesTheSecondOfThreeTemplatesThenCycles) {
    loadDispatcher(R"("Objects": ["Apple", "Pear", "Plum"], "MaxObjectsCount": 10)");
    // The index starts at 0 and is advanced before use, giving 1, 2, 0, 1. The number in a name
    // counts all copies, whichever template they use.
    for (int i = 0; i < 4; ++i)
        next();
    EXPECT_EQ(madeNames(), (std::vector<std::string>{"Pear0", "Plum1", "Apple2", "Pear3"}));
    // Going back from Pear gives Apple, then wraps to Plum, and the current one is Plum again.
    dispatcher_->InstaniatePrev({}).Forget();
    dispatcher_->InstaniatePrev({}).Forget();
    dispatcher_->InstaniateCurrent({}).Forget();
    EXPECT_EQ(madeNames().back(), "Plum6");
    EXPECT_EQ(madeNames()[4], "Apple4");
    EXPECT_EQ(madeNames()[5], "Plum5") << "previous wraps to the last template";
}

TEST_F(ObjectsDispatcherTest, WithOneTemplateNextPreviousAndCurrentAllUseIt) {
    loadDispatcher(R"("Objects": ["Apple"], "MaxObjectsCount": 10)");
    next();
    dispatcher_->InstaniatePrev({}).Forget();
    dispatcher_->InstaniateCurrent({}).Forget();
    EXPECT_EQ(madeNames(), (std::vector<std::string>{"Apple0", "Apple1", "Apple2"}));
}

TEST_F(ObjectsDispatcherTest, ACopyGoesUnderTheGivenParentItsDispatcherOrTheSceneRoot) {
    loadDispatcher(R"("Objects": ["Apple"])");
    Transform* shelf = &object("Shelf")->transform();
    struct Case {
        Transform* parent;
        bool root;
        Transform* expected;
    } cases[] = {{shelf, false, shelf},
                 {nullptr, false, &dispatcher_->transform()},
                 {shelf, true, nullptr},
                 {nullptr, true, nullptr}};
    // The root flag wins over a given parent. Under Shelf at (-3, 2), the world position (2, -1)
    // means a local one of (5, -3), so a copy placed in local units would fail here.
    for (auto& c : cases) {
        auto copy = next({2, -1, 0}, c.parent, c.root);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().parent(), c.expected);
        EXPECT_EQ(copy->transform().position().xy(), Vec2(2, -1)) << "placed in world units";
        EXPECT_EQ(copy->transform().rotation(), 0);
    }
}

TEST_F(ObjectsDispatcherTest, TheSixthCopyRemovesTheOldestSoFiveRemain) {
    // No limit is given, so the default of five applies. With two templates the first copy is
    // Pear0, and that is the one removed.
    loadDispatcher(R"("Objects": ["Apple", "Pear"])");
    for (int i = 0; i < 6; ++i)
        next();
    step();
    EXPECT_EQ(madeNames(),
              (std::vector<std::string>{"Apple1", "Pear2", "Apple3", "Pear4", "Apple5"}));
    EXPECT_EQ(dispatcher_->InstantiatedCount(), 5);
    EXPECT_EQ(dispatcher_->IntantiatedLast()->name(), "Apple5");
}

TEST_F(ObjectsDispatcherTest, ACopyAlreadyLeavingIsSkippedAndTheNextOldestIsTrimmed) {
    loadDispatcher(R"("Objects": ["Snail"], "MaxObjectsCount": 2)");
    next();                                        // Snail0
    next();                                        // Snail1
    next();                                        // Snail2: Snail0 starts its slow exit
    // The task is kept because this creation completes only when Snail1 has gone, although Snail3
    // exists at once.
    auto fourth = dispatcher_->InstaniateNext({}); // Snail0 is leaving: Snail1 goes
    step();
    EXPECT_EQ(madeNames().size(), 4u) << "both leavers are still on their way";
    // Just over the two seconds a snail needs to leave.
    stepSeconds(2.1);
    EXPECT_EQ(madeNames(), (std::vector<std::string>{"Snail2", "Snail3"}));
    EXPECT_TRUE(fourth.isCompleted()) << "the creation ends when its trim has";
}

TEST_F(ObjectsDispatcherTest, WhenEveryCopyIsLeavingNothingMoreIsTrimmedAndTheListMayGrow) {
    loadDispatcher(R"("Objects": ["Snail"], "MaxObjectsCount": 1)");
    next();
    // next drops its unfinished task here, yet the trim it started carries on to its end.
    next(); // Snail0 leaves
    next(); // Snail1 leaves
    next(); // Snail2 leaves
    // Leaving copies stay in the count until they are gone, and no time has passed since the first
    // creation.
    EXPECT_EQ(dispatcher_->InstantiatedCount(), 4) << "over the limit while they leave";
    next(); // Snail3 leaves; the others are on their way already
    stepSeconds(2.1);
    EXPECT_EQ(madeNames(), (std::vector<std::string>{"Snail4"}));
}

TEST_F(ObjectsDispatcherTest, CopiesWithoutARemovalComponentAreNeverTrimmed) {
    // Stone offers nothing to ask for its removal, so the limit of 2 has no effect on it.
    loadDispatcher(R"("Objects": ["Stone"], "MaxObjectsCount": 2)");
    for (int i = 0; i < 4; ++i)
        next();
    step();
    EXPECT_EQ(madeNames().size(), 4u);
}

TEST_F(ObjectsDispatcherTest, AnEmptyTemplateListCreatesNothingAndStaysUsable) {
    loadDispatcher(R"("Objects": [])");
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(log.countContaining("no template"), 1u) << "one clear line";
    // Templates are read at each creation, so one added later is used without a reload.
    dispatcher_->Objects.push_back(TemplateLibrary::instance().get("Apple"));
    EXPECT_NE(next(), nullptr);
}

TEST_F(ObjectsDispatcherTest, DestroyAllInstantiatedRemovesEveryLiveCopy) {
    // The limit of 10 keeps trimming out of the way, and the mix covers copies that go at once and
    // ones that take two seconds.
    loadDispatcher(R"("Objects": ["Apple", "Snail"], "MaxObjectsCount": 10)");
    for (int i = 0; i < 4; ++i)
        next();
    dispatcher_->DestroyAllInstantiated();
    stepSeconds(2.1);
    EXPECT_TRUE(madeNames().empty());
    EXPECT_EQ(dispatcher_->entryCount(), 0u);
}

TEST_F(ObjectsDispatcherTest, TheSoundOnDispatchPlaysOncePerCopy) {
    loadDispatcher(R"("Objects": ["Apple"], "SoundOnDispatch": "Sounds/pop_1")");
    next();
    next();
    EXPECT_EQ(playsOf("Sounds/pop_1"), 2);
}

TEST_F(ObjectsDispatcherTest, ATapOnTheAreaCreatesWhereTheFingerWasAndASwipeDoesNot) {
    // The area is centred on Crate at (1, 1) and reaches from -1 to 3 on both axes. The swipe
    // stays inside it, so it is the gesture that is refused and not the place.
    loadDispatcher(R"("Objects": ["Apple"])", "OnTouchObjectsDispatcher",
                   R"(, {"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]})");
    tapWorld({1.5f, 0.5f});
    ASSERT_EQ(madeNames().size(), 1u);
    Vec2 at = object("Crate")->children()[0]->transform().position().xy();
    EXPECT_NEAR(at.x, 1.5f, 0.05f);
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    swipeWorld({0, 0}, {2.5f, 2});
    tapWorld({6, 0}); // off the area
    EXPECT_EQ(madeNames().size(), 1u);
}

TEST_F(ObjectsDispatcherTest, ARowDispatchStandsEvenlyFromEdgeToEdgeOneCopyAfterAnother) {
    loadDispatcher(R"("Objects": ["Apple"], "MaxObjectsCount": 10, "ElementsNo": 5,
        "DispatchDelayInMs": 200,
        "BoundsToDispatch": {"center": [0, 1, 0.5], "extents": [4, 0.5, 0.5]})",
                   "MultiObjectsDispatcher");
    auto* multi = get<MultiObjectsDispatcher>("Crate");
    multi->Dispatch().Forget();
    EXPECT_EQ(madeNames().size(), 1u) << "the first at once";
    // Copies are due at 0, 200 and 400 ms, hence three by now; the last two follow at 600 and 800
    // ms.
    stepSeconds(0.5);
    EXPECT_EQ(madeNames().size(), 3u) << "then one every 200 ms";
    stepSeconds(0.6);
    auto& copies = object("Crate")->children();
    ASSERT_EQ(copies.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        Vec3 p = copies[i]->transform().position();
        // Five copies span -4 to 4 with four gaps of 2: -4, -2, 0, 2, 4. These are world
        // positions, not shifted by Crate standing at x 1. The height may fall anywhere within 0.5
        // of y 1.
        EXPECT_NEAR(p.x, -4 + 2 * i, 1e-4f);
        EXPECT_GE(p.y, 0.5f);
        EXPECT_LE(p.y, 1.5f);
        EXPECT_NEAR(p.z, 0, 1e-4f);
    }
}

TEST_F(ObjectsDispatcherTest, ATimedDispatcherWaitsItsPeriodAndKeepsItsDistance) {
    // Bounds without extent leave a single possible spot, so a second copy would always be closer
    // than the minimum length of 1.
    loadDispatcher(R"("Objects": ["Apple"], "DispatchFrequencyInSecond": 2,
        "MinLengthBetweenInstances": 1,
        "BoundsToDispatch": {"center": [0, 0, 0], "extents": [0, 0, 0]})",
                   "TimeObjectsDispatcher");
    stepSeconds(1.9);
    EXPECT_TRUE(madeNames().empty());
    stepSeconds(0.2);
    EXPECT_EQ(madeNames().size(), 1u);
    stepSeconds(4);
    EXPECT_EQ(madeNames().size(), 1u) << "the only spot is taken: it keeps trying";
    GameObject::destroy(object("Crate")->children()[0].get());
    // Two frames are far less than the 2 s period, so the waiting creation happens without a new
    // countdown.
    step(2);
    EXPECT_EQ(madeNames().size(), 1u) << "the spot came free: created on the next frame";
}

TEST_F(ObjectsDispatcherTest, AChickArrivesOffScreenRightAfterTheDelayAndOnlyWhenNoneIsThere) {
    addTemplate("Chick", R"({"name": "Chick", "components": [{"type": "Destroyable"}]})");
    // The chick component works beside the general dispatcher on the same object and creates
    // through its template list.
    loadDispatcher(R"("Objects": ["Chick"])", "ObjectsDispatcher",
                   R"(, {"type": "SmallChickDispatcher", "DelayToShowInSec": 3})");
    stepSeconds(2.9);
    EXPECT_TRUE(madeNames().empty());
    stepSeconds(0.2);
    ASSERT_EQ(madeNames(), (std::vector<std::string>{"Chick"})) << "its template's name exactly";
    Vec3 p = object("Crate")->children()[0]->transform().position();
    // The view is 10 units high and, at 1280 by 720, about 17.8 wide. 0.6 of that is 10.67, while
    // the edge is at 8.89.
    EXPECT_NEAR(p.x, 0.6f * 10 * 1280 / 720.0f, 1e-3f) << "beyond the right edge";
    EXPECT_NEAR(p.y, -4.5f, 1e-4f);
    stepSeconds(10);
    EXPECT_EQ(madeNames().size(), 1u) << "no countdown while a chick exists";
    // Only now does the delay start, and in full: nothing after 2.9 s, a new chick by 3.1 s.
    GameObject::destroy(object("Crate")->children()[0].get());
    stepSeconds(2.9);
    EXPECT_TRUE(madeNames().empty());
    stepSeconds(0.2);
    EXPECT_EQ(madeNames().size(), 1u);
}

} // namespace
} // namespace wm::test
