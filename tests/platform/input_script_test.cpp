// Timed input files for replays: what a bad line is told, and events fed at their frames.

#include "platform/input/input_script.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

// Parses input scripts from text and checks either the refusal of a bad line or the events that a
// good script feeds to an Input. Parsing yields a script or an error text with the line number,
// and the bad cases compare that text in full. The feeding tests hand a script one frame number at
// a time and look at the resulting state or at the number of queued events.
struct BadLine {
    const char* text;
    const char* error;
};

class BadInputScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadInputScript, IsRefusedWithTheLineAndTheReason) {
    std::string error;
    auto script = InputScript::parse(GetParam().text, error);
    EXPECT_FALSE(script.has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Most cases break a single line in one way. Key names are matched by case, so "Escape" is refused
// where "escape" is known. The last case shows that comments and blank lines still count towards
// the line number: the bad line is the second event but the fourth line.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputScript,
    ::testing::Values(BadLine{"touch down 0 1 2", "line 1: expected a frame number"},
                      BadLine{"0 touch down 0 1 2", "line 1: frames count from 1"},
                      BadLine{"-3 key down escape", "line 1: frames count from 1"},
                      BadLine{"4", "line 1: expected a device and an action"},
                      BadLine{"4 touch", "line 1: expected a device and an action"},
                      BadLine{"4 touch tap 0 1 2", "line 1: touch actions are down, move and up"},
                      BadLine{"4 touch down 0 1", "line 1: expected a finger and a position"},
                      BadLine{"4 touch down one 1 2", "line 1: expected a finger and a position"},
                      BadLine{"4 pointer click 1 2",
                              "line 1: pointer actions are down, move and up"},
                      BadLine{"4 pointer down 1", "line 1: expected a position"},
                      BadLine{"4 pointer down 1 2 3", "line 1: unexpected '3'"},
                      BadLine{"4 key move escape", "line 1: key actions are down and up"},
                      BadLine{"4 key down", "line 1: expected a key name"},
                      BadLine{"4 key down f12", "line 1: unknown key 'f12'"},
                      BadLine{"4 key down Escape", "line 1: unknown key 'Escape'"},
                      BadLine{"4 mouse down 1 2", "line 1: unknown device 'mouse'"},
                      BadLine{"# header\n\n1 key down escape\n2 touch up 0 x y",
                              "line 4: expected a finger and a position"}));

TEST(InputScriptParse, SkipsCommentsAndBlankLinesAndCountsEvents) {
    std::string error;
    // Three events remain after the comment, the empty line and the line of spaces. A comment
    // behind an event and a line ending in a carriage return are accepted too.
    auto script = InputScript::parse("# a tap\n\n  \n3 touch down 0 10 20 # finger\n"
                                     "4 touch up 0 10 20\r\n5 key down escape\n",
                                     error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->size(), 3u);
}

TEST(InputScriptFeed, GivesEachFrameItsOwnEventsInFileOrder) {
    std::string error;
    // The lines are deliberately out of frame order, with frame 3 first, so events must be picked
    // by their number and not by their place in the file.
    auto script = InputScript::parse("3 touch up 1 30 30\n"
                                     "1 touch down 1 10 10\n"
                                     "2 touch move 1 20 20\n"
                                     "1 pointer down 5 5\n"
                                     "2 key down space\n"
                                     "3 pointer up 6 6\n",
                                     error);
    ASSERT_TRUE(script.has_value()) << error;
    Input input;
    std::vector<std::string> seen;
    // The fourth frame has no events and shows that the ended touch and the one-frame edges are
    // gone.
    for (std::int64_t frame = 1; frame <= 4; ++frame) {
        // Feeding comes before beginFrame, which turns queued events into the state of the frame.
        // The other way round, each event would show one frame late.
        script->feed(frame, input);
        input.beginFrame();
        std::string s;
        for (auto& t : input.touches())
            s += "touch@" + std::to_string(int(t.position.x)) + " ";
        if (input.pointerPressed()) s += "pressed ";
        if (input.pointerReleased()) s += "released ";
        if (input.keyDown(Key::Space)) s += "space ";
        seen.push_back(s);
    }
    // "pressed" appears in frame 1 alone although the pointer stays down until frame 3, and the
    // touch is still listed in the frame in which it ends.
    EXPECT_EQ(seen, (std::vector<std::string>{"touch@10 pressed ", "touch@20 space ",
                                              "touch@30 released ", ""}));
}

TEST(InputScriptFeed, AFrameWithoutEventsFeedsNothing) {
    std::string error;
    auto script = InputScript::parse("5 touch down 0 1 1\n", error);
    ASSERT_TRUE(script.has_value());
    Input input;
    // beginFrame is not called here, so whatever is fed stays queued and can be counted. Frames 6
    // and 100 lie past the event and must not deliver it late.
    for (std::int64_t frame : {1, 2, 4, 6, 100})
        script->feed(frame, input);
    EXPECT_EQ(input.queuedEventCount(), 0u);
    // Works even after frame 100 was asked for, so feeding goes by the number given and not by how
    // far earlier calls got.
    script->feed(5, input);
    EXPECT_EQ(input.queuedEventCount(), 1u);
}

} // namespace
} // namespace wm::test
