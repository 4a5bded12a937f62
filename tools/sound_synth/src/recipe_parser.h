#pragma once

#include "json_object_reader.h"
#include "layer.h"
#include "recipe.h"
#include "reverb.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sound_synth {

// Turns recipe JSON into a Recipe, refusing anything doubtful rather than guessing: a broken
// recipe must stop the build with a message that names the file and the field.
class RecipeParser {
public:
    // Sound effects give pitch in Hz; music instruments give it as a ratio of the note played.
    enum class PitchUnit { Hertz, NoteRatio };

    static constexpr double kMaxNoiseCutoff = 9000.0; // Hz: brighter noise is harsh for small ears

    static Recipe parseFile(const std::filesystem::path& path);
    static Recipe parse(const nlohmann::json& json, const std::string& name);
    static Layer parseLayer(JsonObjectReader& reader, PitchUnit unit);
    static ReverbSettings parseReverb(JsonObjectReader& reader);

private:
    static void readTone(JsonObjectReader& reader, PitchUnit unit, Layer& layer);
    static void readFilter(JsonObjectReader& reader, Layer& layer);
    static void readModulation(JsonObjectReader& reader, Layer& layer);
    static void readCopies(JsonObjectReader& reader, Layer& layer);
    static AdsrSettings readEnvelope(JsonObjectReader& reader);
};

} // namespace sound_synth
