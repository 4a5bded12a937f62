// Input as a frame sees it: touch phases over frames, a down and up within one frame seen as
// Began then Ended, the pointer's pressed / held / released, keys.

#include "harness/scene_fixture.h"
#include "platform/input/input.h"

#include <functional>

namespace wm::test {
namespace {

// Feeds touch, pointer and key events to an Input, calls beginFrame, and compares what that frame
// shows with an expected value. Feeding comes before beginFrame, because a frame reports the
// events gathered since the one before. touchesOf and phaseName turn the touches into text, so a
// sequence of frames compares as one vector of strings and a mismatch prints readably. The
// table-driven touch test builds its events from small functions that return lambdas. The last
// test takes the longer way, through the scene fixture's step and a component that reads the
// runtime's input in Update.
std::string phaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the listed phases, which then shows up as text such as "0:?"
    // in a failed comparison.
    return "?";
}

// "finger:phase" of every touch, in order.
std::string touchesOf(const Input& in) {
    // Stays empty when there are no touches, so "" in an expected list means a frame without
    // fingers. Two fingers give "0:Stationary 1:Began", separated by one space.
    std::string out;
    for (auto& t : in.touches()) {
        if (!out.empty()) out += " ";
        out += std::to_string(t.fingerId) + ":" + phaseName(t.phase);
    }
    return out;
}

struct TouchCase {
    const char* name;
    // Events fed before each frame; the touches each frame then shows.
    std::vector<std::function<void(Input&)>> feeds;
    // Needs one entry per feed, with "" for a frame without touches, because the vectors are
    // compared as wholes, length included.
    std::vector<std::string> frames;
};

class TouchPhases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, FollowTheFedEventsFrameByFrame) {
    Input input;
    std::vector<std::string> seen;
    for (auto& feed : GetParam().feeds) {
        // Calling an empty std::function throws, so a frame without events skips the call but
        // still begins.
        if (feed) feed(input);
        input.beginFrame();
        seen.push_back(touchesOf(input));
    }
    EXPECT_EQ(seen, GetParam().frames);
}

// The lambda captures by value, since it runs long after the arguments of this call are gone.
auto down(int f, float x = 10, float y = 10) {
    return [=](Input& in) { in.touchDown(f, {x, y}); };
}
auto move(int f, float x, float y) {
    return [=](Input& in) { in.touchMove(f, {x, y}); };
}
auto up(int f, float x = 10, float y = 10) {
    return [=](Input& in) { in.touchUp(f, {x, y}); };
}
auto cancel(int f) {
    return [=](Input& in) { in.touchCancel(f); };
}
// Packs several events into one feed, so that they fall within a single frame. The comma fold runs
// them from left to right, which keeps a down ahead of its up.
template <class... F>
std::function<void(Input&)> all(F... fs) {
    return [=](Input& in) { (fs(in), ...); };
}
// Left empty on purpose: the test's check on the feed turns it into a frame with no events.
const std::function<void(Input&)> nothing;

// An ended or cancelled touch stays visible for one frame and is gone in the next. When down and
// up share a frame, the up is held back: Began shows first and Ended one frame later, although
// nothing more was fed. The lambda at the end supplies the test names, which GoogleTest requires
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchPhases,
    ::testing::Values(
        TouchCase{"DownHoldMoveUp",
                  {down(0), nothing, move(0, 20, 10), nothing, up(0), nothing},
                  {"0:Began", "0:Stationary", "0:Moved", "0:Stationary", "0:Ended", ""}},
        TouchCase{"DownAndUpInOneFrame",
                  {all(down(0), up(0)), nothing, nothing},
                  {"0:Began", "0:Ended", ""}},
        TouchCase{"DownMoveUpInOneFrame",
                  {all(down(0), move(0, 30, 30), up(0, 40, 40)), nothing, nothing},
                  {"0:Began", "0:Ended", ""}},
        TouchCase{"TwoFingers",
                  {down(0), down(1), up(0), up(1), nothing},
                  {"0:Began", "0:Stationary 1:Began", "0:Ended 1:Stationary", "1:Ended", ""}},
        TouchCase{"Cancelled", {down(2), cancel(2), nothing}, {"2:Began", "2:Canceled", ""}},
        TouchCase{"MoveWithoutDownIsDropped", {move(0, 5, 5), nothing}, {"", ""}},
        TouchCase{"UpWithoutDownIsDropped", {up(0), nothing}, {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two moves in one frame, (10,10) to (15,10) to (20,13), add (5,0) and (5,3) into a delta of
// (10,3), while the position is simply the last one.
TEST(InputTouches, AMoveAddsUpItsDeltaForTheFrame) {
    Input input;
    input.touchDown(0, {10, 10});
    input.beginFrame();
    input.touchMove(0, {15, 10});
    input.touchMove(0, {20, 13});
    input.beginFrame();
    // Stops the test here if the touch is missing, since the lines below index the first element.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].position, (Vec2{20, 13}));
    EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{10, 3}));
    // A frame without a move must reset the delta, or a resting finger would seem to go on
    // dragging.
    input.beginFrame();
    EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{0, 0}));
}

TEST(InputTouches, TheUpOfAOneFrameTapKeepsItsPosition) {
    Input input;
    input.touchDown(0, {10, 10});
    input.touchUp(0, {12, 14});
    input.beginFrame();
    // The Began frame still shows where the finger went down; the position of the up waits for the
    // Ended frame.
    EXPECT_EQ(input.touches()[0].position, (Vec2{10, 10}));
    input.beginFrame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[0].position, (Vec2{12, 14}));
}

struct PointerFrame {
    bool pressed, held, released;
};

TEST(InputPointer, PressHoldAndReleaseAreSeenOncePerFrame) {
    Input input;
    // Frame four is "released" without "held", so the two never overlap in this sequence. The
    // click in frame six reads "pressed held" although the button is already up, and its release
    // follows in frame seven.
    std::vector<std::function<void(Input&)>> feeds = {[](Input& in) {
                                                          in.pointerDown({5, 6});
                                                      },
                                                      nullptr,
                                                      [](Input& in) {
                                                          in.pointerMove({7, 8});
                                                      },
                                                      [](Input& in) {
                                                          in.pointerUp({9, 9});
                                                      },
                                                      nullptr,
                                                      // a click within one frame
                                                      [](Input& in) {
                                                          in.pointerDown({1, 1});
                                                          in.pointerUp({2, 2});
                                                      },
                                                      nullptr, nullptr};
    std::vector<std::string> expected = {"pressed held", "held",     "held", "released", "",
                                         "pressed held", "released", ""};
    std::vector<std::string> seen;
    for (auto& feed : feeds) {
        if (feed) feed(input);
        input.beginFrame();
        std::string s;
        if (input.pointerPressed()) s += "pressed ";
        if (input.pointerHeld()) s += "held ";
        if (input.pointerReleased()) s += "released ";
        // Drops the trailing space that the last appended word left behind.
        if (!s.empty()) s.pop_back();
        seen.push_back(s);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(input.pointerPosition(), (Vec2{2, 2}));
}

TEST(InputKeys, DownHeldAndUpFollowTheKeyAcrossFrames) {
    Input input;
    // Reads the frame that is current when it is called, so its result has to be stored before the
    // next beginFrame.
    auto state = [&](Key k) {
        std::string s;
        if (input.keyDown(k)) s += "down ";
        if (input.keyHeld(k)) s += "held ";
        if (input.keyUp(k)) s += "up ";
        if (!s.empty()) s.pop_back();
        return s;
    };
    std::vector<std::string> seen;
    input.keyPress(Key::Escape);
    input.beginFrame();
    seen.push_back(state(Key::Escape));
    input.beginFrame();
    seen.push_back(state(Key::Escape));
    input.keyRelease(Key::Escape);
    input.beginFrame();
    seen.push_back(state(Key::Escape));
    input.keyPress(Key::Space);
    // A tap within one frame is spread over two, like a touch: "down held" first, then "up".
    input.keyRelease(Key::Space);
    input.beginFrame();
    seen.push_back(state(Key::Space));
    input.beginFrame();
    seen.push_back(state(Key::Space));
    input.beginFrame();
    seen.push_back(state(Key::Space));
    EXPECT_EQ(seen, (std::vector<std::string>{"down held", "held", "up", "down held", "up", ""}));
    EXPECT_EQ(state(Key::Return), "");
}

TEST(InputFocus, ReleaseAllEndsEveryFingerAndThePointer) {
    Input input;
    input.touchDown(0, {1, 1});
    input.touchDown(1, {2, 2});
    input.pointerDown({3, 3});
    input.beginFrame();
    input.releaseAll();
    input.beginFrame();
    // Lost fingers end as Canceled rather than Ended, so a reader can tell them from a real lift.
    EXPECT_EQ(touchesOf(input), "0:Canceled 1:Canceled");
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
}

// Reads the input in Update, as game code does.
struct TouchReader : Component {
    std::vector<std::string> seen;

protected:
    void Update() override { seen.push_back(touchesOf(Runtime::current().input())); }
};

using InputInFrames = SceneFixture;

TEST_F(InputInFrames, EventsFedBetweenFramesReachTheNextFramesUpdate) {
    auto* reader = GameObject::create("Reader")->addComponent<TouchReader>();
    // Fed before step, so the Update inside that step already sees Began. The third step has no
    // new event and must show that the ended touch is gone.
    input().touchDown(3, {100, 200});
    step();
    input().touchUp(3, {100, 200});
    step();
    step();
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"3:Began", "3:Ended", ""}));
}

} // namespace
} // namespace wm::test
