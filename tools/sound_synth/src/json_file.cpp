/*
 * Parses a JSON file, turning open and syntax failures into SynthError; the messages omit the
 * path, so callers must add it if wanted.
 */
#include "json_file.h"

#include "synth_error.h"

#include <fstream>

namespace sound_synth {

nlohmann::json JsonFile::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw SynthError("cannot open the file");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw SynthError(std::string("not valid JSON: ") + error.what());
    }
}

} // namespace sound_synth
