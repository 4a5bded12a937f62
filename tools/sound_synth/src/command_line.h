#pragma once

#include <map>
#include <string>
#include <vector>

namespace sound_synth {

// Positional arguments and "--name value" options, in any order.
class CommandLine {
public:
    // Throws SynthError on an option without a value.
    explicit CommandLine(const std::vector<std::string>& arguments);

    const std::vector<std::string>& positional() const { return positional_; }
    std::string option(const std::string& name, const std::string& fallback) const;
    // Throws SynthError when the value is not a whole number.
    int intOption(const std::string& name, int fallback) const;
    bool flag(const std::string& name) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
};

} // namespace sound_synth
