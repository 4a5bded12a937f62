// Box fields in scene data: centre and half-extents read as given, and bad boxes refused with
// one line that names the field.

#include "harness/scene_fixture.h"
#include "platform/scene/bounds_codec.h"
#include "platform/scene/component_registry.h"

namespace wm::test {

// Gives a component one Bounds field, registers it as "Area" and loads small scenes that set it
// from JSON. BoxField wraps the text of a box in a scene with a single object; good boxes are
// compared part by part, and bad ones must fail the load operation and log one error. A last test
// checks Bounds itself without a scene.
class BoxProbe : public Component {
public:
    // Nines match no expected box, so a part that the reader leaves untouched shows up instead of
    // passing for zero.
    Bounds Area{{9, 9, 9}, {9, 9, 9}};
};
WM_REGISTER_COMPONENT(BoxProbe, [](auto& t) { t.field("Area", &BoxProbe::Area); })

namespace {

class BoxField : public SceneFixture {
protected:
    // The text goes in unquoted, so a case can be any JSON value, including an array where an
    // object belongs.
    std::string scene(const std::string& area) {
        return R"({"objects": [{"name": "Bed", "components": [{"type": "BoxProbe", "Area": )" +
               area + "}]}]}";
    }
};

TEST_F(BoxField, ReadsCentreAndHalfExtentsWithMissingPartsAtZero) {
    struct Case {
        const char* json;
        Bounds expected;
    } cases[] = {
        {R"({"center": [1, 2, 3], "extents": [4, 5, 6]})", {{1, 2, 3}, {4, 5, 6}}},
        {R"({"center": [1, -2], "extents": [0.5, 0.25]})", {{1, -2, 0}, {0.5f, 0.25f, 0}}},
        {R"({"extents": [2, 1, 0]})", {{0, 0, 0}, {2, 1, 0}}},
        {R"({})", {{0, 0, 0}, {0, 0, 0}}},
    };
    for (auto& c : cases) {
        loadScene(scene(c.json));
        auto* probe = object("Bed")->getComponent<BoxProbe>();
        EXPECT_EQ(probe->Area, c.expected) << c.json;
        // For the first case the lowest corner is 1-4, 2-5, 3-6, that is (-3, -3, -3).
        EXPECT_EQ(probe->Area.min(), c.expected.center - c.expected.extents) << c.json;
    }
}

TEST_F(BoxField, ABadBoxFailsTheLoadWithOneLineNamingTheField) {
    const char* bad[] = {R"([1, 2, 3])", R"({"centre": [0, 0]})",
                         R"({"center": [0, 0], "extents": [-1, 1]})", R"({"extents": [1]})",
                         R"({"center": "middle"})"};
    for (auto* json : bad) {
        // Cleared for each box, so the single error counted below belongs to this one.
        log.clear();
        auto op = runtime().scenes().loadSceneFromText("Bad", scene(json));
        step();
        EXPECT_TRUE(op->failed()) << json;
        ASSERT_EQ(log.count(LogLevel::Error), 1u) << json;
        EXPECT_NE(log.lines().back().message.find("BoxProbe.Area"), std::string::npos)
            << log.lines().back().message;
    }
}

TEST(Bounds, ContainsItsCornersAndNothingBeyond) {
    // Spans -1 to 3 in x and 0 to 2 in y, edges included, and is flat at z 0, so even 0.1 in z
    // lies outside.
    Bounds b{{1, 1, 0}, {2, 1, 0}};
    EXPECT_TRUE(b.contains({-1, 0, 0}));
    EXPECT_TRUE(b.contains({3, 2, 0}));
    EXPECT_FALSE(b.contains({3.01f, 2, 0}));
    EXPECT_FALSE(b.contains({0, 0, 0.1f}));
}

} // namespace
} // namespace wm::test
