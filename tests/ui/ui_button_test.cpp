// Buttons clicked by the mouse pointer and by fingers: a press and a release over the same
// button is one click; anything else is none. What lies on top takes the press.

#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_input.h"
#include "ui_fixture.h"
#include "ui_test_recorder.h"

namespace wm::test {
namespace {

// At 1280x720 the canvas scale is 2/3: the 300x150 button spans pixels (540, 310)-(740, 410).
const char* kButtonScene = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "UiCallRecorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchor": "center", "size": [300, 150]},
      {"type": "UiImage", "color": [0.2, 0.6, 1]},
      {"type": "UiButton", "onClick": [{"target": "Receiver", "call": "UiCallRecorder.Record", "argument": "play"}]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchor": "stretch", "size": [0, 0]},
        {"type": "UiText", "text": "Play", "raycastTarget": true}]}]},
    {"name": "Cover", "active": false, "components": [
      {"type": "RectTransform", "anchor": "stretch", "size": [0, 0]},
      {"type": "UiImage", "color": [0, 0, 0, 0.5]}]}
  ]}]})";

// Chooses which gesture helper plays a row: the mouse pointer or a finger.
enum class Device { Pointer, Touch };

// One gesture in screen pixels: where it is pressed, the points it passes through, where it is
// released, and how many clicks must come of it.
struct ClickCase {
    const char* name;
    Device device;
    Vec2 press;
    std::vector<Vec2> path;
    Vec2 release;
    int clicks;
};

// The rows probe the button's pixel box closely: (541, 311) and (739, 409) are one pixel inside
// opposite corners, while x = 538 is two pixels outside the left edge. Leaving and coming back
// still counts, because the press and the release decide. The names become test names, so they
// must be unique and made of letters, digits and underscores.
const ClickCase kClickCases[] = {
    {"pointer_press_and_release_inside", Device::Pointer, {640, 360}, {}, {700, 380}, 1},
    {"pointer_release_outside", Device::Pointer, {640, 360}, {}, {900, 360}, 0},
    {"pointer_press_outside_release_inside", Device::Pointer, {900, 360}, {}, {640, 360}, 0},
    {"pointer_leaves_and_comes_back",
     Device::Pointer,
     {640, 360},
     {{900, 360}, {650, 360}},
     {650, 360},
     1},
    {"pointer_just_inside_the_corner", Device::Pointer, {541, 311}, {}, {739, 409}, 1},
    {"pointer_just_left_of_the_edge", Device::Pointer, {538, 360}, {}, {640, 360}, 0},
    {"touch_press_and_release_inside", Device::Touch, {640, 360}, {}, {600, 340}, 1},
    {"touch_release_outside", Device::Touch, {640, 360}, {}, {640, 500}, 0},
    {"touch_slides_across_and_off",
     Device::Touch,
     {560, 330},
     {{640, 360}, {720, 390}},
     {800, 420},
     0},
    {"touch_on_the_label_counts_for_the_button", Device::Touch, {640, 360}, {}, {640, 360}, 1},
};

// GoogleTest finds this overload through the type's namespace and prints the row's name instead of
// its raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class UiButtonClicks : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

// Each click is observed twice: by a listener added in code and by the call written in the scene
// data. Both must agree with the row.
TEST_P(UiButtonClicks, OneClickExactlyWhenPressAndReleaseAreOverTheButton) {
    const auto& c = GetParam();
    loadScene(kButtonScene);
    int clicks = 0;
    component<UiButton>("Canvas/Play")->onClick.subscribe([&] { ++clicks; });
    if (c.device == Device::Pointer)
        pointerGesture(c.press, c.path, c.release);
    else
        touchGesture(c.press, c.path, c.release);
    EXPECT_EQ(clicks, c.clicks);
    auto& calls = component<UiCallRecorder>("Receiver")->calls;
    EXPECT_EQ(calls.size(), std::size_t(c.clicks)) << "scene-data calls follow the clicks";
    // Guarded because rows without a click leave the list empty. The argument is recorded as JSON,
    // hence the quotes inside the expected text.
    if (!calls.empty()) EXPECT_EQ(calls[0], "Record(\"play\")");
}

// Names each test after its row, so a failure reads as the gesture and not as an index.
INSTANTIATE_TEST_SUITE_P(Gestures, UiButtonClicks, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

using UiButtons = UiFixture;

// Follows one held press off the button and back. Each input is followed by a step, since the tint
// is looked at after the frame that handles the input. The tint is kept apart from the image's own
// colour, which has to be the same at the end.
TEST_F(UiButtons, IsTintedWhilePressedAndOverItOnly) {
    loadScene(kButtonScene);
    auto* image = component<UiImage>("Canvas/Play");
    input().pointerDown({640, 360});
    step();
    EXPECT_EQ(image->stateTint(), (Color{0.78f, 0.78f, 0.78f, 1}));
    input().pointerMove({1000, 360});
    step();
    EXPECT_EQ(image->stateTint(), Color::white()) << "dragged off: not pressed-looking";
    input().pointerMove({640, 360});
    step();
    EXPECT_EQ(image->stateTint(), (Color{0.78f, 0.78f, 0.78f, 1}));
    input().pointerUp({640, 360});
    step();
    EXPECT_EQ(image->stateTint(), Color::white());
    EXPECT_EQ(image->color, (Color{0.2f, 0.6f, 1, 1})) << "its own colour is untouched";
}

// The tint is compared with the button's own disabledColor, so the test does not depend on what
// that colour is by default.
TEST_F(UiButtons, NotInteractableTakesThePressButNeverClicks) {
    loadScene(kButtonScene);
    auto* button = component<UiButton>("Canvas/Play");
    button->interactable = false;
    int clicks = 0;
    button->onClick.subscribe([&] { ++clicks; });
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(component<UiImage>("Canvas/Play")->stateTint(), button->disabledColor);
}

// Cover comes after Play among the canvas's children and fills the screen once it is active. Its
// image is half transparent, which does not let presses through.
TEST_F(UiButtons, APanelOnTopTakesTheClickUnlessItLetsThePointerThrough) {
    loadScene(kButtonScene);
    int clicks = 0;
    component<UiButton>("Canvas/Play")->onClick.subscribe([&] { ++clicks; });
    object("Canvas/Cover")->setActive(true);
    tap({640, 360});
    EXPECT_EQ(clicks, 0) << "the cover is drawn later, so it is on top";
    // The cover stays active and drawn; it merely stops being a target, so the same tap now
    // reaches the button.
    component<UiImage>("Canvas/Cover")->raycastTarget = false;
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

// Over is listed first, so the order in the scene would put it underneath. Its sortOrder of 5 is
// what brings it to the top.
TEST_F(UiButtons, AHigherCanvasIsOnTopOfALowerOne) {
    loadScene(std::string(R"({"objects": [
      {"name": "Over", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
        {"name": "Shade", "components": [{"type": "RectTransform", "anchor": "stretch", "size": [0, 0]},
                                         {"type": "UiImage", "color": [0, 0, 0, 0.3]}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform", "size": [300, 150]},
                                        {"type": "UiImage"}, {"type": "UiButton"}]}]}]})"));
    int clicks = 0;
    component<UiButton>("Canvas/Play")->onClick.subscribe([&] { ++clicks; });
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    // Asks the raycast directly, to show that Shade took the press and that the button did not
    // simply miss it.
    EXPECT_EQ(ui().raycast({640, 360}).object, object("Over/Shade"));
    // Below the other canvas, which has no sortOrder of its own, so the button is now on top.
    component<Canvas>("Over")->sortOrder = -1;
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

// Each finger has its own press, known by its id. The fingers lift in the opposite order to their
// landing, so the list shows that clicks come on release and go to the button where that finger
// went down.
TEST_F(UiButtons, TwoFingersOnTwoButtonsClickBoth) {
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "position": [-400, 0], "components": [{"type": "RectTransform", "size": [200, 200]},
                                                          {"type": "UiImage"}, {"type": "UiButton"}]},
      {"name": "B", "position": [400, 0], "components": [{"type": "RectTransform", "size": [200, 200]},
                                                         {"type": "UiImage"}, {"type": "UiButton"}]}]}]})");
    std::vector<std::string> clicked;
    component<UiButton>("Canvas/A")->onClick.subscribe([&] { clicked.push_back("A"); });
    component<UiButton>("Canvas/B")->onClick.subscribe([&] { clicked.push_back("B"); });
    // Centres at x = 640 -+ 400 * 2/3.
    input().touchDown(1, {373, 360});
    // Both fingers go down before the step, so the two presses fall in the same frame.
    input().touchDown(2, {907, 360});
    step();
    input().touchUp(2, {907, 360});
    step();
    input().touchUp(1, {373, 360});
    step();
    EXPECT_EQ(clicked, (std::vector<std::string>{"B", "A"}));
}

// Two different questions: isPointerOverUi asks about a position at this moment,
// isPointerCapturedByUi asks about a touch by its id and depends on where that touch began.
TEST_F(UiButtons, TellsTheWorldWhichTouchesAreOnTheUi) {
    loadScene(kButtonScene);
    EXPECT_TRUE(UiInput::isPointerOverUi({640, 360}));
    // The canvas spans the whole screen, but there is nothing to hit at this point: Cover, which
    // would fill it, is inactive.
    EXPECT_FALSE(UiInput::isPointerOverUi({100, 100}));
    input().touchDown(7, {640, 360});
    input().touchDown(8, {100, 100});
    step();
    EXPECT_TRUE(UiInput::isPointerCapturedByUi(7));
    EXPECT_FALSE(UiInput::isPointerCapturedByUi(8));
    // Moves the captured finger to the very spot where touch 8 began on nothing.
    input().touchMove(7, {100, 100});
    step();
    EXPECT_TRUE(UiInput::isPointerCapturedByUi(7)) << "a gesture that began on UI stays the UI's";
    input().touchUp(7, {100, 100});
    step();
    EXPECT_TRUE(UiInput::isPointerCapturedByUi(7)) << "still so in the frame of its release";
    // One more frame lets go of the touch. Game code that handles the release in its own frame can
    // therefore still tell that it belonged to the UI.
    step();
    EXPECT_FALSE(UiInput::isPointerCapturedByUi(7));
}

// Passing the recorder to subscribe ties the listener to that component. Once its object is
// destroyed the listener must stay silent, though nobody unsubscribed it.
TEST_F(UiButtons, ListenersOfADestroyedOwnerAreSkipped) {
    loadScene(kButtonScene);
    auto owner = GameObject::create("Listener");
    auto* recorder = owner->addComponent<UiCallRecorder>();
    int calls = 0;
    component<UiButton>("Canvas/Play")->onClick.subscribe(*recorder, [&] { ++calls; });
    tap({640, 360});
    EXPECT_EQ(calls, 1);
    GameObject::destroy(owner.get());
    // Gives the destruction a frame to take effect before the second tap.
    step();
    tap({640, 360});
    EXPECT_EQ(calls, 1);
}

// The listener destroys the button while its click is still being delivered, so neither the rest
// of the gesture nor the next tap may rely on the button being there.
TEST_F(UiButtons, AClickThatDestroysItsButtonEndsQuietly) {
    loadScene(kButtonScene);
    auto* play = object("Canvas/Play");
    component<UiButton>("Canvas/Play")->onClick.subscribe([play] { GameObject::destroy(play); });
    tap({640, 360});
    step();
    EXPECT_EQ(object("Canvas/Play"), nullptr);
    tap({640, 360}); // nothing there any more
}

// One click runs both calls in the order they are listed. Ping has no argument in the scene and is
// heard without one.
TEST_F(UiButtons, CallsReachOperationsRegisteredWithTheComponent) {
    loadScene(R"({"objects": [
      {"name": "Receiver", "components": [{"type": "UiOperationProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
          {"type": "UiButton", "onClick": [
            {"target": "Receiver", "call": "UiOperationProbe.Say", "argument": "moo"},
            {"target": "Receiver", "call": "UiOperationProbe.Ping"}]}]}]}]})");
    tap({640, 360});
    EXPECT_EQ(component<UiOperationProbe>("Receiver")->heard,
              (std::vector<std::string>{"Say moo", "Ping"}));
}

// The failing call is listed first on purpose: the second must still run, and the log must name
// both the action and the target. A call without an argument receives null, as the recorded text
// shows.
TEST_F(UiButtons, ASceneCallThatFailsIsLoggedAndTheGameGoesOn) {
    loadScene(R"({"objects": [
      {"name": "Receiver", "components": [{"type": "UiCallRecorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
          {"type": "UiButton", "onClick": [
            {"target": "Receiver", "call": "UiCallRecorder.Throw", "argument": 5},
            {"target": "Receiver", "call": "UiCallRecorder.Record"}]}]}]}]})");
    tap({640, 360});
    EXPECT_EQ(log.countContaining("UiCallRecorder.Throw on 'Receiver' failed"), 1u);
    EXPECT_EQ(component<UiCallRecorder>("Receiver")->calls,
              (std::vector<std::string>{"Record(null)"}));
}

// Mistakes in a call are caught when the scene loads, not at the first click. The second row
// differs from the third in that its target exists but lacks the named component.
TEST_F(UiButtons, SceneCallsNamingWhatDoesNotExistDoNotLoad) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"target": "Receiver", "call": "UiCallRecorder.Nope"})", "has no such action"},
        {R"({"target": "Canvas", "call": "UiCallRecorder.Record"})",
         "'Canvas' has no UiCallRecorder"},
        {R"({"target": "Nowhere", "call": "UiCallRecorder.Record"})", "names no object"},
        {R"({"target": "Receiver", "call": "Record"})", "must read \"Type.Action\""},
        {R"({"target": "Receiver", "call": "UiCallRecorder.Record", "when": 1})",
         "unknown key 'when'"},
    };
    for (auto& [call, message] : cases) {
        std::string scene = std::string(R"({"objects": [
          {"name": "Receiver", "components": [{"type": "UiCallRecorder"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [{"type": "UiButton", "onClick": [)") +
                            call + "]}]}]}]}";
        // The count below must be exactly one, so messages from earlier rows have to go first.
        log.clear();
        auto op = runtime().scenes().loadSceneFromText("Bad", scene);
        runtime().scenes().update();
        EXPECT_TRUE(op->failed()) << call;
        EXPECT_EQ(log.countContaining(message), 1u) << call;
    }
}

} // namespace
} // namespace wm::test
