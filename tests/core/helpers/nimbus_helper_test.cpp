// Lookups by name that also find inactive objects, optionally below a named parent.

#include "core/helpers/nimbus_helper.h"
#include "harness/scene_fixture.h"

namespace wm::test {
namespace {

// An inactive root that comes first, and a canvas with an active and an inactive screen.
constexpr const char* kScene = R"({"objects": [
    {"name": "Attic", "active": false, "children": [{"name": "Options", "children": [{"name": "Toggle"}]}]},
    {"name": "Canvas", "children": [
        {"name": "Menu", "children": [{"name": "Button"}]},
        {"name": "Settings", "active": false, "children": [
            {"name": "Button"},
            {"name": "Panel", "active": false, "children": [{"name": "Slider"}]}]},
        {"name": "Options", "children": [{"name": "Toggle"}]}]}]})";

class Lookups : public SceneFixture {
protected:
    // Each test starts with this scene; a test that needs another loads its own on top of this
    // step.
    void SetUp() override { loadScene(kScene); }
    // Full paths tell apart objects that share a name, such as the two called "Toggle", and "none"
    // lets a null result sit in the same table.
    std::string pathOf(const GameObject* o) { return o ? o->path() : "none"; }
};

// The ordinary lookup is tried by name and by path, and both miss the inactive screen. "Back" is
// itself switched on but sits below an inactive parent, and it must be found too.
TEST_F(Lookups, FindsAnInactiveScreenThatAnActiveLookupMisses) {
    loadScene(R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Options", "active": false, "children": [{"name": "Back"}]}]}]})");
    EXPECT_EQ(GameObject::find("Options"), nullptr);
    EXPECT_EQ(GameObject::find("Canvas/Options"), nullptr);
    EXPECT_EQ(pathOf(NimbusHelper::FindInActiveObjectByName("Options")), "Canvas/Options");
    EXPECT_EQ(pathOf(NimbusHelper::FindInActiveObjectByName("Back")), "Canvas/Options/Back");
}

struct ByName {
    const char* name;
    const char* parentName;
    const char* expected;
};

class FindByName : public Lookups, public ::testing::WithParamInterface<ByName> {};

TEST_P(FindByName, ReturnsTheFirstMatchBelowTheParentIfNamed) {
    auto* found = NimbusHelper::FindInActiveObjectByName(GetParam().name, GetParam().parentName);
    EXPECT_EQ(pathOf(found), GetParam().expected);
}

// "Options" exists twice. The one in the attic comes first in order but is inactive, so the search
// goes below the canvas's. "Slider" below "Menu" gives none although a slider exists elsewhere: a
// named parent is a strict limit, with no second search of the whole scene. The same holds for a
// parent that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindByName,
    ::testing::Values(
        ByName{"Toggle", "", "Attic/Options/Toggle"},           // enumeration order, inactive too
        ByName{"Toggle", "Options", "Canvas/Options/Toggle"},   // the active parent comes first
        ByName{"Button", "Settings", "Canvas/Settings/Button"}, // parent inactive: found anyway
        ByName{"Slider", "Settings", "Canvas/Settings/Panel/Slider"},
        ByName{"Menu", "Menu", "Canvas/Menu"}, // the parent itself counts
        ByName{"Button", "Canvas", "Canvas/Menu/Button"}, ByName{"Slider", "Menu", "none"},
        ByName{"Button", "Nowhere", "none"}, ByName{"Nothing", "", "none"}));

// Unlike the lookup above, which settles on one parent, this gathers the children of both
// "Options" objects, the inactive one included. It goes one level deep: "Settings" yields its
// panel but not the slider inside it.
TEST_F(Lookups, ListsTheDirectChildrenOfEveryObjectWithTheParentName) {
    auto paths = [&](const std::string& parent) {
        std::vector<std::string> out;
        for (auto* t : NimbusHelper::FindInActiveObjectByParentName(parent))
            out.push_back(t->gameObject().path());
        return out;
    };
    EXPECT_EQ(paths("Options"),
              (std::vector<std::string>{"Attic/Options/Toggle", "Canvas/Options/Toggle"}));
    EXPECT_EQ(paths("Settings"),
              (std::vector<std::string>{"Canvas/Settings/Button", "Canvas/Settings/Panel"}));
    EXPECT_EQ(paths("Nowhere"), std::vector<std::string>{});
}

} // namespace
} // namespace wm::test
