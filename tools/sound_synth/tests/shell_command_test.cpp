/*
 * Runs real programs through ShellCommand with their output going to a log file, then checks the
 * exit status or the text in the log. The tests share one log path, so a run has to replace what
 * an earlier one left there.
 */
#include "shell_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using sound_synth::ShellCommand;

namespace {

std::filesystem::path logPath() {
    return std::filesystem::temp_directory_path() / "shell_command_test.log";
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AwkwardArguments : public testing::TestWithParam<std::string> {};

// printf with "%s" prints its argument as it is and adds no newline, so the log equals the
// argument only if no shell has expanded, split or unquoted it on the way.
TEST_P(AwkwardArguments, ReachTheProgramUnchanged) {
    ASSERT_EQ(ShellCommand::run({"printf", "%s", GetParam()}, logPath()), 0);
    EXPECT_EQ(readAll(logPath()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Strings, AwkwardArguments,
                         testing::Values("plain", "two words", "it's", "'quoted'",
                                         "$HOME `ls` $(ls)", "back\\slash", "semi;colon && more",
                                         "Ça chatouille ! مَرْحَبًا नमस्ते"));

TEST(ShellCommand, ReportsTheProgramsExitStatus) {
    EXPECT_EQ(ShellCommand::run({"sh", "-c", "exit 3"}, logPath()), 3);
    // 127 is the status a POSIX shell gives for a command it cannot find.
    EXPECT_EQ(ShellCommand::run({"/no/such/program"}, logPath()), 127);
}

TEST(ShellCommand, TailKeepsOnlyTheLastLines) {
    ShellCommand::run({"sh", "-c", "for i in 1 2 3 4 5; do echo line$i; done"}, logPath());
    const std::string tail = ShellCommand::tail(logPath(), 2);
    // Each kept line comes with a newline and four spaces before it, ready to be appended to an
    // error message.
    EXPECT_EQ(tail, "\n    line4\n    line5");
}

} // namespace
