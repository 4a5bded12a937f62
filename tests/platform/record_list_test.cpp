// Lists of records in scene data: each record's fields are read by name, left-out keys keep
// their defaults, references inside records resolve, broken records fail the load with a line
// that gives the item's path, and a component's own rule over its list refuses the scene.

#include "harness/scene_fixture.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/record_codec.h"
#include "platform/scene/scene_loader.h"

#include <set>

namespace wm::test {
// The record type under test, with text, a number, a vector and a reference. A record that leaves
// out a key keeps the value set here, so a missing Weight reads as 1.
struct Pick {
    std::string Name;
    float Weight = 1;
    Vec2 Spot;
    Ref<GameObject> Marker;
};
} // namespace wm::test

namespace wm {
// The failing cases below expect messages to spell the type as test::Pick, just as it is written
// here from inside namespace wm.
WM_RECORD_FIELDS(test::Pick, [](auto& r) {
    r.field("Name", &test::Pick::Name);
    r.field("Weight", &test::Pick::Weight);
    r.field("Spot", &test::Pick::Spot);
    r.field("Marker", &test::Pick::Marker);
})
} // namespace wm

namespace wm::test {
namespace {

class Picker : public Component {
public:
    std::vector<Pick> Picks;
    bool Unique = false; // every name at most once
};

WM_REGISTER_COMPONENT(Picker, [](auto& t) {
    t.field("Picks", &Picker::Picks);
    t.field("Unique", &Picker::Unique);
    // An empty string accepts the component; any other text refuses the scene and ends up in the
    // error line.
    t.check([](const Picker& p) -> std::string {
        std::set<std::string> seen;
        // insert reports false in second when the name is already in the set. For a, b, a the
        // third insert fails and the rule returns "pick 'a' is listed twice". With Unique off
        // nothing is inserted and every list passes.
        for (auto& pick : p.Picks)
            if (p.Unique && !seen.insert(pick.Name).second)
                return fmt::format("pick '{}' is listed twice", pick.Name);
        return {};
    });
})

std::string scene(const std::string& pickerFields) {
    // The given text lands right after the type key and its comma, so it must hold at least one
    // key and must not end with a comma.
    return R"({"objects": [{"name": "Shelf", "children": [
        {"name": "Left"}, {"name": "Right"},
        {"name": "Chooser", "components": [{"type": "Picker", )" +
           pickerFields + "}]}]}]}";
}

class RecordLists : public SceneFixture {
protected:
    // Dereferences without a check, so call it only after a load that succeeded.
    Picker& picker() { return *object("Shelf/Chooser")->getComponent<Picker>(); }
};

TEST_F(RecordLists, ReadEveryRecordKeepingDefaultsAndResolvingReferences) {
    // The two references take different routes: "Shelf/Left" starts at a root object, while
    // "../Right" climbs from Chooser to Shelf and goes down again.
    loadScene(scene(R"("Picks": [
        {"Name": "cow", "Weight": 2.5, "Spot": [1, -1], "Marker": "Shelf/Left"},
        {"Name": "pig", "comment": "weight left at its default"},
        {"Name": "hen", "Marker": "../Right"}])"));
    auto& picks = picker().Picks;
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].Name, "cow");
    EXPECT_FLOAT_EQ(picks[0].Weight, 2.5f);
    EXPECT_EQ(picks[0].Spot, (Vec2{1, -1}));
    EXPECT_EQ(picks[0].Marker.get(), object("Shelf/Left"));
    EXPECT_FLOAT_EQ(picks[1].Weight, 1);
    EXPECT_FALSE(picks[1].Marker);
    EXPECT_EQ(picks[2].Marker.get(), object("Shelf/Right"));
    // The second record carries a "comment" key that Pick does not have. It must pass without an
    // error, unlike other unknown keys.
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

struct BadList {
    const char* name;
    const char* fields;
    const char* reason; // part of the one error line
};

// The fixture already brings the gtest base class, so the parameter comes through
// WithParamInterface, which adds no second one.
class BrokenRecordList : public RecordLists, public ::testing::WithParamInterface<BadList> {};

TEST_P(BrokenRecordList, FailsWithOneLineNamingTheObjectAndTheItem) {
    loadScene(R"({"objects": [{"name": "Old"}]})", "Running");
    step();
    // Drops whatever the good load logged, so the count below belongs to the broken one alone.
    log.clear();
    auto op = runtime().scenes().loadSceneFromText("Bad", scene(GetParam().fields));
    step();
    EXPECT_TRUE(op->failed());
    // An assertion that ends the test, because back() on an empty log would be undefined.
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    const std::string& line = log.lines().back().message;
    EXPECT_NE(line.find("object 'Shelf/Chooser'"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_EQ(object("Shelf"), nullptr) << "nothing of the broken scene goes live";
    EXPECT_NE(object("Old"), nullptr);
}

// Items count from zero, so a fault in the second record is reported at Picks[1]. When a single
// value is wrong the path goes on to the field, as in Picks[0].Weight; an unknown key or an item
// that is no record stops at the item. The component's own rule gives no path, only its text after
// the type name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenRecordList,
    ::testing::Values(
        BadList{"UnknownKeyInARecord", R"("Picks": [{"Name": "a"}, {"Colour": 1}])",
                "field 'Picker.Picks[1]': test::Pick has no field 'Colour'"},
        BadList{"WrongValueInARecord", R"("Picks": [{"Name": "a", "Weight": "heavy"}])",
                "field 'Picker.Picks[0].Weight': expected a number"},
        BadList{"ARecordThatIsNoObject", R"("Picks": [{"Name": "a"}, 7])",
                "field 'Picker.Picks[1]': expected a test::Pick record"},
        BadList{"AReferenceNamingNothing", R"("Picks": [{"Name": "a", "Marker": "Shelf/Up"}])",
                "field 'Picker.Picks[0].Marker': reference 'Shelf/Up' names no object"},
        BadList{"TheComponentsOwnRuleBroken",
                R"("Unique": true, "Picks": [{"Name": "a"}, {"Name": "b"}, {"Name": "a"}])",
                "Picker: pick 'a' is listed twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordLists, ARuleIsCheckedAfterTheWholeComponentIsRead) {
    // "Unique" comes after the list: the rule sees both.
    loadScene(scene(R"("Picks": [{"Name": "a"}, {"Name": "a"}], "Unique": false)"));
    EXPECT_EQ(picker().Picks.size(), 2u);
    // The same list as above, with only Unique turned on. A rule run as soon as Picks was read
    // would still see Unique at its default of false and let the double name through.
    auto op = runtime().scenes().loadSceneFromText(
        "Bad", scene(R"("Picks": [{"Name": "a"}, {"Name": "a"}], "Unique": true)"));
    step();
    EXPECT_TRUE(op->failed());
}

} // namespace
} // namespace wm::test
