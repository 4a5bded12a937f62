// Toggles: a click flips the value, shows or hides the "on" graphic and tells the listeners
// the new value, in code and in scene data.

#include "platform/ui/ui_toggle.h"
#include "ui_fixture.h"
#include "ui_test_recorder.h"

namespace wm::test {
namespace {

// The toggle starts on and has two listeners in data: Switch has no argument of its own and so
// receives the new value, while Record keeps its fixed one. The On image is stretched over the
// whole toggle, so while it shows it is what a tap hits.
const char* kToggleScene = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "UiCallRecorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Music", "components": [
      {"type": "RectTransform", "size": [160, 92]},
      {"type": "UiImage"},
      {"type": "UiToggle", "isOn": true, "graphic": "./On", "onValueChanged": [
        {"target": "Receiver", "call": "UiCallRecorder.Switch"},
        {"target": "Receiver", "call": "UiCallRecorder.Record", "argument": "fixed"}]}],
     "children": [{"name": "On", "components": [
        {"type": "RectTransform", "anchor": "stretch", "size": [0, 0]}, {"type": "UiImage"}]}]}]}]})";

using UiToggles = UiFixture;

TEST_F(UiToggles, EachClickFlipsTheValueAndTheGraphicAndNotifies) {
    loadScene(kToggleScene);
    auto* toggle = component<UiToggle>("Canvas/Music");
    std::vector<bool> seen;
    toggle->onValueChanged.subscribe([&](bool on) { seen.push_back(on); });
    // Checked before any tap, as the graphic has to match isOn from loading alone.
    EXPECT_TRUE(object("Canvas/Music/On")->activeSelf()) << "the loaded value shows at start";
    tap({640, 360});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(object("Canvas/Music/On")->activeSelf());
    tap({640, 360});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(object("Canvas/Music/On")->activeSelf());
    // The toggle loads as on, so the first tap reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The four entries are two per tap, in the order the scene lists the calls. There is none for
    // the loaded value, so loading does not notify.
    EXPECT_EQ(component<UiCallRecorder>("Receiver")->calls,
              (std::vector<std::string>{"Switch(off)", "Record(\"fixed\")", "Switch(on)",
                                        "Record(\"fixed\")"}))
        << "calls without an argument get the new value";
}

// The image is a child of the toggle, so the click has to reach the parent from it.
TEST_F(UiToggles, StillClicksWhenTheOnGraphicIsWhatWasTouched) {
    loadScene(kToggleScene);
    auto* toggle = component<UiToggle>("Canvas/Music");
    tap({640, 360}); // on the "On" image, the topmost
    EXPECT_FALSE(toggle->isOn);
}

TEST_F(UiToggles, SettingTheValueNotifiesOnlyWhenItChanges) {
    loadScene(kToggleScene);
    auto* toggle = component<UiToggle>("Canvas/Music");
    int notified = 0;
    toggle->onValueChanged.subscribe([&](bool) { ++notified; });
    // The scene already loads the toggle as on, so this changes nothing and must stay silent.
    toggle->setIsOn(true);
    EXPECT_EQ(notified, 0);
    toggle->setIsOn(false);
    EXPECT_EQ(notified, 1);
    // A real change, from off back to on, so the unchanged count shows that the listeners were
    // skipped and not that there was nothing to tell.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(object("Canvas/Music/On")->activeSelf()) << "the graphic follows silently too";
}

TEST_F(UiToggles, ComponentOperationsHearTheNewValueAsText) {
    // This toggle has neither isOn nor a graphic: it starts off, so the first tap turns it on, and
    // it has to work with no image to show or hide.
    loadScene(R"({"objects": [
      {"name": "Receiver", "components": [{"type": "UiOperationProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Music", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
          {"type": "UiToggle", "onValueChanged": [
            {"target": "Receiver", "call": "UiOperationProbe.Say"},
            {"target": "Receiver", "call": "UiOperationProbe.Ping"}]}]}]}]})");
    tap({640, 360});
    tap({640, 360});
    // Say takes a string, so the new value arrives as the text true or false. Ping takes no
    // argument and is called without it.
    EXPECT_EQ(component<UiOperationProbe>("Receiver")->heard,
              (std::vector<std::string>{"Say true", "Ping", "Say false", "Ping"}));
}

TEST_F(UiToggles, ARemovedListenerHearsNothing) {
    loadScene(kToggleScene);
    auto* toggle = component<UiToggle>("Canvas/Music");
    int a = 0, b = 0;
    int id = toggle->onValueChanged.subscribe([&](bool) { ++a; });
    // The second listener proves that the tap did notify, and that removing the first by its id
    // left the others in place.
    toggle->onValueChanged.subscribe([&](bool) { ++b; });
    toggle->onValueChanged.unsubscribe(id);
    tap({640, 360});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

} // namespace
} // namespace wm::test
