// Objects and transforms: lookups by name and path, components below an object, world and
// local placement under rotated and scaled parents, and ids.

#include "harness/scene_fixture.h"

#include <set>

namespace wm::test {
namespace {

// Builds small object trees, from scene text or with GameObject::create, and checks lookups,
// placement, parenting, activity, ids and layers on them. The lookup tests share one farm scene
// with an inactive branch, which is where the search functions differ. The placement tests work
// out positions through a moved, turned and scaled parent in both directions. Lifecycle probes
// record which callbacks a change of parent sets off.
struct Marker : Component {};

using Objects = SceneFixture;

// Holds three objects named Door: one under the active Barn, one under the inactive Shed and one
// at the root. Tools is active itself but inactive through Shed.
constexpr const char* kFarm = R"({"objects": [
    {"name": "Farm", "components": [{"type": "LifecycleProbe", "Label": "farm"}], "children": [
        {"name": "Barn", "children": [{"name": "Door"}]},
        {"name": "Shed", "active": false, "children": [{"name": "Door"},
            {"name": "Tools", "components": [{"type": "LifecycleProbe", "Label": "tools"}]}]}]},
    {"name": "Door"}]})";

struct FindCase {
    const char* query;
    const char* expected; // path, or "none"
};

class Find : public Objects, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Find, ReturnsTheFirstActiveObjectByNameOrPath) {
    loadScene(kFarm);
    auto* found = GameObject::find(GetParam().query);
    // Comparing paths rather than names tells which of the three doors was found.
    EXPECT_EQ(found ? found->path() : "none", GetParam().expected);
}

// "Door" gives the one in the Barn, because the search goes down through Farm before it reaches
// the root object of that name.
INSTANTIATE_TEST_SUITE_P(Queries, Find,
                         ::testing::Values(FindCase{"Door", "Farm/Barn/Door"},
                                           FindCase{"Farm/Barn/Door", "Farm/Barn/Door"},
                                           FindCase{"Farm/Shed/Door", "none"}, // inactive
                                           FindCase{"Shed", "none"}, FindCase{"Farm", "Farm"},
                                           FindCase{"Farm/Nothing", "none"},
                                           FindCase{"Nothing", "none"}));

TEST_F(Objects, TransformFindReachesInactiveDescendantsByPath) {
    loadScene(kFarm);
    auto* farm = object("Farm");
    // Paths here start below the transform, and inactive objects are not skipped as they are by
    // GameObject::find.
    ASSERT_NE(farm->transform().find("Shed/Tools"), nullptr);
    EXPECT_EQ(farm->transform().find("Shed/Tools")->gameObject().path(), "Farm/Shed/Tools");
    EXPECT_EQ(farm->transform().find("Shed/Nothing"), nullptr);
}

TEST_F(Objects, ComponentsInChildrenSkipInactiveOnesUnlessAsked) {
    loadScene(kFarm);
    auto* farm = object("Farm");
    EXPECT_EQ(farm->getComponentsInChildren<LifecycleProbe>().size(), 1u);
    auto all = farm->getComponentsInChildren<LifecycleProbe>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Label, "farm") << "the object itself first, then depth-first";
    EXPECT_EQ(all[1]->Label, "tools");
    // The search upwards starts at the object itself, so Tools finds its own probe, while the
    // Barn's door climbs two levels to Farm.
    EXPECT_EQ(object("Farm/Shed/Tools")->getComponentInParent<LifecycleProbe>()->Label, "tools");
    EXPECT_EQ(object("Farm/Barn/Door")->getComponentInParent<LifecycleProbe>()->Label, "farm");
}

TEST_F(Objects, WorldPlacementFollowsRotatedAndScaledParents) {
    auto parent = GameObject::create("Parent");
    parent->transform().setLocalPosition({10, 0, 1});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2});
    auto child = GameObject::create("Child", parent.get());
    child->transform().setLocalPosition({1, 0, 1});

    auto p = child->transform().position();
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (10, 0), giving (10, 2). Depth simply adds up, 1 + 1.
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 2, 1e-5);
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);
    EXPECT_EQ(child->transform().lossyScale(), (Vec2{2, 2}));

    // The setter has to undo the parent: (4, 6) less (10, 0) is (-6, 6), turned back (6, 6),
    // halved (3, 3) as the local position.
    child->transform().setPosition({4, 6, 0});
    auto back = child->transform().position();
    EXPECT_NEAR(back.x, 4, 1e-5);
    EXPECT_NEAR(back.y, 6, 1e-5);
    EXPECT_NEAR(back.z, 0, 1e-5);
    // The point is where the child itself now stands, so it maps to the child's own origin.
    auto local = child->transform().inverseTransformPoint({4, 6});
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
}

TEST_F(Objects, ReparentingKeepsTheWorldPlacementOnlyWhenAsked) {
    auto a = GameObject::create("A");
    a->transform().setLocalPosition({5, 5, 0});
    a->transform().setLocalScale({2, 2});
    auto b = GameObject::create("B");
    b->transform().setLocalPosition({1, 1, 0});

    // To stay at (1, 1) under a parent at (5, 5) with scale 2, the local position becomes (-2, -2)
    // and the local scale one half.
    b->transform().setParent(&a->transform(), true);
    EXPECT_EQ(b->transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(b->transform().lossyScale(), (Vec2{1, 1}));
    // Detached with its placement kept, B is back at local (1, 1) and scale 1 for the second half.
    b->transform().setParent(nullptr, true);

    b->transform().setParent(&a->transform(), false);
    EXPECT_EQ(b->transform().localPosition(), (Vec3{1, 1, 0}));
    // The local values stay, so the world position is 5 + 2 * 1 = 7 on both axes.
    EXPECT_EQ(b->transform().position(), (Vec3{7, 7, 0}));
}

TEST_F(Objects, AnObjectCannotBecomeItsOwnDescendant) {
    auto a = GameObject::create("A");
    auto b = GameObject::create("B", a.get());
    // Both calls are refused and leave the tree as it was. A loop of parents would leave a walk up
    // to the root without an end.
    a->transform().setParent(&b->transform());
    a->transform().setParent(&a->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a.get());
}

TEST_F(Objects, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    auto sleeping = GameObject::create("Sleeping");
    sleeping->setActive(false);
    auto awake = GameObject::create("Awake");
    LifecycleProbe::attach(*awake, "mover");
    // The probe's object keeps its own active flag throughout; the parent's state alone disables
    // and enables it, and Awake does not run again.
    awake->transform().setParent(&sleeping->transform());
    awake->transform().setParent(nullptr);
    EXPECT_EQ(LifecycleProbe::transitions(),
              (std::vector<std::string>{"mover.Awake", "mover.OnEnable", "mover.OnDisable",
                                        "mover.OnEnable"}));
}

TEST_F(Objects, IdsAreUniqueAcrossObjectsTransformsAndComponents) {
    std::set<InstanceId> ids;
    int made = 0;
    for (int i = 0; i < 50; ++i) {
        auto o = GameObject::create("O");
        auto* c = o->addComponent<Marker>();
        ids.insert(o->instanceId());
        ids.insert(o->transform().instanceId());
        ids.insert(c->instanceId());
        made += 3;
    }
    // 50 rounds of three ids make 150, and an id shared between any two of them would leave the
    // set smaller.
    EXPECT_EQ(int(ids.size()), made);
}

TEST_F(Objects, ALayerOutsideTheThirtyTwoIsRefusedWithAWarning) {
    auto o = GameObject::create("O");
    o->setLayer(8);
    EXPECT_EQ(o->layer(), 8);
    // 32 is the first value past the range 0 to 31. A refused layer falls back to 0 instead of
    // keeping the earlier 8.
    o->setLayer(32);
    EXPECT_EQ(o->layer(), 0);
    o->setLayer(-1);
    EXPECT_EQ(o->layer(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

} // namespace
} // namespace wm::test
