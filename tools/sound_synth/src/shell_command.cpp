/*
 * Turns an argument list into one quoted shell command, runs it with its output sent to a log, and
 * reads back the end of that log for error messages.
 */
#include "shell_command.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sys/wait.h>

namespace sound_synth {

std::string ShellCommand::quote(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        if (c == '\'') {
            // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string ShellCommand::commandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += quote(argument);
    }
    return line;
}

int ShellCommand::run(const std::vector<std::string>& arguments,
                      const std::filesystem::path& outputLog) {
    // The log redirection comes first so that 2>&1 sends errors to the same file. The log's folder
    // must already exist.
    const std::string line = commandLine(arguments) + " >" + quote(outputLog.string()) + " 2>&1";
    const int status = std::system(line.c_str());
    if (status == -1) {
        return 127;
    }
    // A program ended by a signal has no exit status and gives 128.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string ShellCommand::tail(const std::filesystem::path& log, std::size_t maxLines) {
    std::ifstream in(log);
    std::deque<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (lines.size() > maxLines) lines.pop_front();
    }
    std::string text;
    for (const std::string& line : lines) {
        // Every line starts with a line break, so the result can be appended straight to a
        // message; an unreadable log adds nothing.
        text += "\n    " + line;
    }
    return text;
}

} // namespace sound_synth
