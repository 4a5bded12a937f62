#pragma once

#include "json_object_reader.h"
#include "score.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sound_synth {

// Turns a music score (JSON with instruments and tracks of text notes) into a Score. Every track
// must fill the loop exactly: a miscounted bar is reported instead of drifting out of time.
class ScoreParser {
public:
    static Score parseFile(const std::filesystem::path& path);
    static Score parse(const nlohmann::json& json, const std::string& name);

private:
    static void readInstruments(JsonObjectReader& reader, Score& score);
    static Track readTrack(JsonObjectReader& reader, const Score& score);
};

} // namespace sound_synth
