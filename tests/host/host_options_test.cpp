// The command line of the game: window options and the refusals a newcomer may meet.

#include "platform/host/host_options.h"

#include <gtest/gtest.h>
#include <vector>

namespace wm::test {
namespace {

std::optional<HostOptions> parse(std::vector<const char*> args, std::string& error) {
    // The parser expects a list like main's, with the program name first, so {"--size", "10x10"}
    // is passed as three entries.
    args.insert(args.begin(), "meadow");
    // The cast only fits main's signature: the strings are literals and must not be written to.
    return parseHostOptions(int(args.size()), const_cast<char**>(args.data()), error);
}

TEST(HostOptions, TheWindowIsWindowedUnlessFullscreenIsAskedAndTheLastChoiceWins) {
    struct Case {
        std::vector<const char*> args;
        bool fullscreen;
    } cases[] = {
        {{}, false},
        {{"--fullscreen"}, true},
        {{"--windowed"}, false},
        {{"--fullscreen", "--windowed"}, false},
        {{"--windowed", "--fullscreen"}, true},
    };
    for (auto& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        // Stops here on a refusal, since `o` would be empty in the next line.
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->fullscreen, c.fullscreen) << c.args.size() << " arguments";
    }
}

TEST(HostOptions, BadCommandLinesAreRefusedWithAReason) {
    // In turn: a negative count, a size of 10x10, an option without its value, and an unknown
    // spelling of --fullscreen.
    for (std::vector<const char*> args : {std::vector<const char*>{"--frames", "-1"},
                                          {"--size", "10x10"},
                                          {"--scene"},
                                          {"--full-screen"}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
} // namespace wm::test
