/*
 * Sorts the arguments in one pass into positional words and a map of options, which the lookup
 * methods then only read. Names are not checked here, so a misspelt option is stored like a known
 * one. When an option is given twice, the later value wins.
 */
#include "command_line.h"

#include "synth_error.h"

namespace sound_synth {
namespace {

bool isFlag(const std::string& name) {
    return name == "report";
}

} // namespace

CommandLine::CommandLine(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            positional_.push_back(argument);
            continue;
        }
        const std::string name = argument.substr(2);
        if (isFlag(name)) {
            options_[name] = "1";
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like, so a negative number such as -5
            // works as a value; the increment keeps it out of the positional words.
            options_[name] = arguments[++i];
        } else {
            throw SynthError("option " + argument + " needs a value");
        }
    }
}

std::string CommandLine::option(const std::string& name, const std::string& fallback) const {
    const auto found = options_.find(name);
    return found == options_.end() ? fallback : found->second;
}

int CommandLine::intOption(const std::string& name, int fallback) const {
    const std::string value = option(name, "");
    if (value.empty()) {
        return fallback;
    }
    try {
        std::size_t used = 0;
        const int number = std::stoi(value, &used);
        // stoi stops at the first character it can't use: "12ab" gives 12 with used at 2, not 4,
        // and so falls through to the throw below.
        if (used == value.size()) return number;
    } catch (const std::exception&) {
    }
    throw SynthError("option --" + name + " wants a whole number, not '" + value + "'");
}

bool CommandLine::flag(const std::string& name) const {
    return options_.count(name) > 0;
}

} // namespace sound_synth
