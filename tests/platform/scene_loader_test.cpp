// Scene data: every field type, object keys, references by path, templates and their
// instances, and clones placed under a parent.

#include "harness/awake_position.h"
#include "harness/field_probe.h"
#include "harness/fixture_scenes.h"
#include "harness/scene_fixture.h"
#include "platform/scene/scene_loader.h"

#include <functional>

namespace wm::test {
namespace {

class SceneLoading : public SceneFixture {
protected:
    FixtureScenes scenes;

    // Null means either that the object is missing or that it has no FieldProbe, so one null check
    // in a test covers both.
    FieldProbe* probe(const std::string& path) {
        auto* o = object(path);
        return o ? o->getComponent<FieldProbe>() : nullptr;
    }
};

// One field as written in a scene, with a test of what the component then holds.
struct FieldCase {
    const char* name;
    const char* fields; // the inside of the component's JSON object
    // The component arrives as const, so the auto& parameters in the table deduce a const
    // FieldProbe.
    std::function<bool(const FieldProbe&)> holds;
};

class FieldTypes : public SceneLoading, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldTypes, AreReadFromSceneData) {
    // The std::string is needed because a raw literal and a char pointer cannot be added to each
    // other.
    loadScene(
        std::string(R"({"objects": [{"name": "Thing", "components": [{"type": "FieldProbe", )") +
        GetParam().fields + "}]}]}");
    auto* p = probe("Thing");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(GetParam().holds(*p)) << GetParam().fields;
    // Some cases expect an empty list or a null, which an untouched field might hold as well. A
    // clean log shows that the value was at least not refused.
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// One step of an 8-bit colour channel is about 0.0039, so this tolerance absorbs float rounding
// but never a wrong hex digit.
bool near(float a, float b) {
    return std::fabs(a - b) < 1e-6f;
}
bool sameColor(Color c, Color e) {
    return near(c.r, e.r) && near(c.g, e.g) && near(c.b, e.b) && near(c.a, e.a);
}

// The cases cover each accepted way of writing a field. A float takes a whole number, an enum
// takes its name or its number, and null clears an optional or a reference. The numbers compared
// with == are exact in a float, so only the colours need a tolerance.
INSTANTIATE_TEST_SUITE_P(
    Each, FieldTypes,
    ::testing::Values(
        FieldCase{"Bool", R"("Flag": true)", [](auto& p) { return p.Flag; }},
        FieldCase{"Int", R"("Count": -7)", [](auto& p) { return p.Count == -7; }},
        FieldCase{"Float", R"("Speed": 2.5)", [](auto& p) { return p.Speed == 2.5f; }},
        FieldCase{"FloatFromWholeNumber", R"("Speed": 3)", [](auto& p) { return p.Speed == 3; }},
        FieldCase{"String", R"("Title": "moo")", [](auto& p) { return p.Title == "moo"; }},
        FieldCase{"Vec2", R"("Offset": [1, -2])",
                  [](auto& p) {
                      return p.Offset == Vec2{1, -2};
                  }},
        FieldCase{"Vec3WithoutZ", R"("Spot": [1, 2])",
                  [](auto& p) {
                      // A missing third number reads as zero, so flat positions can be written
                      // with two.
                      return p.Spot == Vec3{1, 2, 0};
                  }},
        FieldCase{"Vec3", R"("Spot": [1, 2, 3])",
                  [](auto& p) {
                      return p.Spot == Vec3{1, 2, 3};
                  }},
        FieldCase{"ColorHex", R"("Tint": "#ff8000")",
                  [](auto& p) {
                      // Hex 80 is 128, so green is 128/255. With six digits there is no alpha, and
                      // it becomes 1.
                      return sameColor(p.Tint, {1, 128 / 255.f, 0, 1});
                  }},
        FieldCase{"ColorHexWithAlpha", R"("Tint": "#FF800040")",
                  [](auto& p) {
                      // Hex 40 is 64, giving an alpha of 64/255. Capital letters are read like
                      // small ones.
                      return sameColor(p.Tint, {1, 128 / 255.f, 0, 64 / 255.f});
                  }},
        FieldCase{"ColorArray", R"("Tint": [0.5, 0.25, 0])",
                  [](auto& p) {
                      // An array of three leaves alpha at 1, as the short hex form does.
                      return sameColor(p.Tint, {0.5f, 0.25f, 0, 1});
                  }},
        FieldCase{"ColorArrayWithAlpha", R"("Tint": [0.5, 0.25, 0, 0.5])",
                  [](auto& p) {
                      return sameColor(p.Tint, {0.5f, 0.25f, 0, 0.5f});
                  }},
        FieldCase{"EnumByName", R"("Feeling": "Sleepy")",
                  [](auto& p) { return p.Feeling == Mood::Sleepy; }},
        FieldCase{"EnumByNumber", R"("Feeling": 1)",
                  [](auto& p) { return p.Feeling == Mood::Happy; }},
        FieldCase{"List", R"("Steps": [3, 1, 2])",
                  [](auto& p) {
                      // The numbers are out of order on purpose: a list must keep the order in
                      // which it was written.
                      return p.Steps == std::vector<int>{3, 1, 2};
                  }},
        FieldCase{"EmptyList", R"("Steps": [])", [](auto& p) { return p.Steps.empty(); }},
        FieldCase{"OptionalSet", R"("Limit": 4.5)",
                  [](auto& p) { return p.Limit && *p.Limit == 4.5f; }},
        FieldCase{"OptionalNull", R"("Limit": null)", [](auto& p) { return !p.Limit; }},
        FieldCase{"NullObjectReference", R"("Target": null)", [](auto& p) { return !p.Target; }},
        FieldCase{"TemplateByName", R"("Spawn": "Crate")",
                  [](auto& p) { return p.Spawn && p.Spawn->name == "Crate"; }},
        FieldCase{"DisabledComponent", R"("enabled": false, "comment": "kept off")",
                  [](auto& p) { return !p.enabled(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoading, ObjectKeysSetNameActivityTagLayerAndTransform) {
    // Scale comes in both of its forms: a single number applies to both axes, so 2 gives (2, 2),
    // while the pair [1, -1] sets each axis and may be negative.
    loadScene(R"({"objects": [{"name": "Barn", "tag": "Player", "layer": 5,
        "position": [1, 2, 3], "rotation": 90, "scale": 2,
        "children": [{"name": "Door", "active": false, "scale": [1, -1]}]}]})");
    auto* barn = object("Barn");
    ASSERT_NE(barn, nullptr);
    EXPECT_EQ(barn->tag(), "Player");
    EXPECT_EQ(barn->layer(), 5);
    EXPECT_EQ(barn->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(barn->transform().localRotation(), 90);
    EXPECT_EQ(barn->transform().localScale(), (Vec2{2, 2}));
    auto* door = object("Barn/Door");
    ASSERT_NE(door, nullptr);
    // Door is switched off, yet the lookup above must still find it by path.
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(door->transform().localScale(), (Vec2{1, -1}));
}

TEST_F(SceneLoading, ReferencesResolveByPathFromRootsSelfChildrenAndParents) {
    // A plain path starts at a root object, "." is the object that holds the component, "./f/g"
    // goes down from it and ".." goes to its parent. From Root/b/d, "../../a" climbs to Root and
    // ends at Root/a. Some targets, such as Root/b/c and Later, are written after the object that
    // refers to them, so references cannot be resolved until the whole scene has been built.
    loadScene(R"({"objects": [
        {"name": "Root", "children": [
            {"name": "a", "components": [{"type": "FieldProbe", "Target": "Root/b/c"}]},
            {"name": "b", "components": [{"type": "FieldProbe", "Target": "."}], "children": [
                {"name": "c", "components": [{"type": "FieldProbe", "Target": "../d"}]},
                {"name": "d", "components": [{"type": "FieldProbe", "Target": "../../a"}]}]},
            {"name": "e", "components": [{"type": "FieldProbe", "Target": "./f/g"}],
             "children": [{"name": "f", "children": [{"name": "g"}]}]},
            {"name": "h", "components": [{"type": "FieldProbe", "Target": "../a", "Buddy": "../a"}]},
            {"name": "i", "components": [{"type": "FieldProbe", "Target": "Root", "Buddy": "."}]},
            {"name": "j", "components": [{"type": "FieldProbe", "Target": "Later"}]}]},
        {"name": "Later"}]})");
    // Pairs of the object that holds the probe and the object its Target must reach.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Root/a", "Root/b/c"}, {"Root/b", "Root/b"},     {"Root/b/c", "Root/b/d"},
        {"Root/b/d", "Root/a"}, {"Root/e", "Root/e/f/g"}, {"Root/h", "Root/a"},
        {"Root/i", "Root"},     {"Root/j", "Later"}};
    for (auto& [from, to] : expected) {
        auto* p = probe(from);
        ASSERT_NE(p, nullptr) << from;
        EXPECT_EQ(p->Target.get(), object(to)) << from << " should refer to " << to;
    }
    // Buddy takes the same kind of path as Target, but yields the FieldProbe on the object found
    // there and not the object.
    EXPECT_EQ(probe("Root/h")->Buddy.get(), probe("Root/a")) << "a component reference";
    EXPECT_EQ(probe("Root/i")->Buddy.get(), probe("Root/i"));
}

TEST_F(SceneLoading, ATemplateInstanceMergesOverridesIntoTheTemplatesComponents) {
    // The first object sets nothing of its own, so the values checked for it below are the
    // template's: position (0, 1, 0), Count 3 and a Target on its Lid.
    loadScene(R"({"objects": [
        {"template": "Crate"},
        {"template": "Crate", "name": "Big", "position": [5, 5],
         "components": [{"type": "FieldProbe", "Count": 9}, {"type": "LifecycleProbe"}]}]})");
    auto* plain = object("Crate");
    auto* big = object("Big");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(plain->transform().localPosition(), (Vec3{0, 1, 0}));
    // The instance's position replaces the template's and is not added to it: the y of 1 is gone,
    // and the missing z is 0.
    EXPECT_EQ(big->transform().localPosition(), (Vec3{5, 5, 0}));
    EXPECT_EQ(big->getComponents<FieldProbe>().size(), 1u) << "merged, not added";
    EXPECT_EQ(probe("Big")->Count, 9);
    EXPECT_EQ(probe("Big")->Title, "crate") << "fields the instance does not name stay";
    // The other instance's 9 must not have been written back into the shared template.
    EXPECT_EQ(probe("Crate")->Count, 3);
    EXPECT_NE(big->getComponent<LifecycleProbe>(), nullptr) << "a new type is added";
    // Both instances carry the same Target from the template, yet each must find the Lid below
    // itself and not the first one in the scene.
    EXPECT_EQ(probe("Big")->Target.get(), object("Big/Lid")) << "refers to its own child";
    EXPECT_EQ(probe("Crate")->Target.get(), object("Crate/Lid"));
}

TEST_F(SceneLoading, TemplatesMayPlaceOtherTemplates) {
    loadScene(R"({"objects": [{"template": "Cart"}]})");
    auto* load = probe("Cart/Load");
    ASSERT_NE(load, nullptr);
    // Crate's own Count is 3, so the 5 was set where Cart places it. The title stays Crate's,
    // which shows that overrides merge inside templates as they do in scenes.
    EXPECT_EQ(load->Count, 5);
    EXPECT_EQ(load->Title, "crate");
    EXPECT_NE(object("Cart/Load/Lid"), nullptr);
}

// One way to place a clone, and where it must stand in the world.
struct CloneCase {
    const char* name;
    bool underParent;
    // A position in the world, even under a parent. Left empty, the clone keeps the template's
    // position, read as local to its parent.
    std::optional<Vec3> at;
    Vec3 expectedWorld;
};

class Clones : public SceneLoading, public ::testing::WithParamInterface<CloneCase> {};

TEST_P(Clones, StandWhereTheyArePlacedBeforeTheirAwake) {
    auto parent = GameObject::create("Shelf");
    // The parent is both moved and scaled, so that mixing up local and world positions gives wrong
    // numbers in either of the child cases.
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2});
    auto tpl = TemplateLibrary::instance().get("Crate");
    ASSERT_NE(tpl, nullptr);
    // A null parent makes the clone a root object.
    auto* clone = SceneLoader::instantiate(
        tpl, GetParam().underParent ? &parent->transform() : nullptr, GetParam().at);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isLive());
    EXPECT_EQ(clone->parent(), GetParam().underParent ? parent.get() : nullptr);
    auto world = clone->transform().position();
    // Compared with a tolerance because a child's world position is worked out through its
    // parent's scale and offset in floats.
    EXPECT_NEAR(world.x, GetParam().expectedWorld.x, 1e-5);
    EXPECT_NEAR(world.y, GetParam().expectedWorld.y, 1e-5);
    auto* awake = clone->getComponent<AwakePosition>();
    ASSERT_NE(awake, nullptr);
    // No frame is stepped after instantiate, so Awake must have run inside that call.
    ASSERT_TRUE(awake->awoke);
    // Awake must already see the final place. If the clone were moved only afterwards, the cases
    // with a position would have recorded some other one here.
    EXPECT_NEAR(awake->positionAtAwake.x, GetParam().expectedWorld.x, 1e-5);
    EXPECT_NEAR(awake->positionAtAwake.y, GetParam().expectedWorld.y, 1e-5);
}

// The template's own position is (0, 1, 0). Under the parent it is doubled to (0, 2, 0) and
// shifted by 10, giving (10, 2, 0). A given position of (4, 5, 0) stays that in the world in both
// cases, which under the parent means a local position of (-3, 2.5, 0).
INSTANTIATE_TEST_SUITE_P(
    Placements, Clones,
    ::testing::Values(CloneCase{"RootAsInTheTemplate", false, std::nullopt, {0, 1, 0}},
                      CloneCase{"RootAtAPosition", false, Vec3{4, 5, 0}, {4, 5, 0}},
                      CloneCase{"ChildAsInTheTemplate", true, std::nullopt, {10, 2, 0}},
                      CloneCase{"ChildAtAPosition", true, Vec3{4, 5, 0}, {4, 5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
