#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace sound_synth {

class JsonFile {
public:
    // Throws SynthError when the file cannot be read or is not valid JSON.
    static nlohmann::json load(const std::filesystem::path& path);
};

} // namespace sound_synth
