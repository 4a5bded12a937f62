#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound_synth {

// sox: converts WAV to Ogg Vorbis (by the output's extension) and applies effects on the way.
class SoxTool {
public:
    SoxTool(std::string program, std::filesystem::path workDir);

    // Throws SynthError quoting sox's own message.
    void convert(const std::filesystem::path& input, const std::filesystem::path& output,
                 const std::vector<std::string>& effects = {}) const;

private:
    std::string program_;
    std::filesystem::path workDir_;
};

} // namespace sound_synth
