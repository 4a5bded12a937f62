/*
 * Builds a Score from JSON, checking ranges and cross-references on the way. Instruments and the
 * loop length are read before the tracks, because readTrack() looks up names and compares lengths
 * in the partly filled Score. Each reader ends with rejectUnknownKeys(), after its known keys have
 * been read.
 */
#include "score_parser.h"

#include "json_file.h"
#include "note_sequence_parser.h"
#include "recipe_parser.h"
#include "synth_error.h"

#include <cmath>
#include <sstream>

namespace sound_synth {

Score ScoreParser::parseFile(const std::filesystem::path& path) {
    try {
        // The file name without folder or extension becomes the score's name.
        return parse(JsonFile::load(path), path.stem().string());
    } catch (const SynthError& error) {
        // Puts the path in front, since the messages from parse() only locate the problem inside
        // the JSON.
        throw SynthError(path.string() + ": " + error.what());
    }
}

Score ScoreParser::parse(const nlohmann::json& json, const std::string& name) {
    JsonObjectReader reader(json, "");
    Score score;
    score.name = name;
    // The text is dropped; reading it makes the key a known one for rejectUnknownKeys().
    reader.text("description", "");
    // Each default is the value already in the Score, so an absent key keeps the one from score.h.
    score.tempo = reader.number("tempo", score.tempo, 30.0, 240.0);
    score.loopBeats = reader.number("loop_beats", score.loopBeats, 1.0, 1024.0);
    score.peakDb = reader.number("peak_db", score.peakDb, -30.0, -6.0);
    score.channels = reader.integer("channels", score.channels, 1, 2);
    score.lowPass = reader.number("lowpass", score.lowPass, 200.0, 16000.0);
    if (auto reverb = reader.object("reverb")) {
        score.reverb = RecipeParser::parseReverb(*reverb);
    }
    readInstruments(reader, score);
    const auto tracks = reader.array("tracks");
    if (tracks.empty()) {
        reader.fail("tracks", "a score needs at least one track");
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        JsonObjectReader track(*tracks[i], "tracks[" + std::to_string(i) + "]");
        score.tracks.push_back(readTrack(track, score));
    }
    reader.rejectUnknownKeys();
    return score;
}

// Fills score.instruments, keyed by the names tracks use. Layer pitches are parsed as ratios of a
// note's frequency, not as fixed pitches.
void ScoreParser::readInstruments(JsonObjectReader& reader, Score& score) {
    auto instruments = reader.object("instruments");
    if (!instruments) {
        reader.fail("instruments", "missing");
    }
    for (const std::string& key : instruments->keys()) {
        auto instrument = instruments->object(key.c_str());
        Instrument result;
        const auto layers = instrument->array("layers");
        if (layers.empty()) {
            instrument->fail("layers", "an instrument needs at least one layer");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            JsonObjectReader layer(*layers[i],
                                   instrument->pathOf("layers[" + std::to_string(i) + "]"));
            result.layers.push_back(
                RecipeParser::parseLayer(layer, RecipeParser::PitchUnit::NoteRatio));
        }
        instrument->rejectUnknownKeys();
        score.instruments[key] = std::move(result);
    }
}

Track ScoreParser::readTrack(JsonObjectReader& reader, const Score& score) {
    Track track;
    track.instrument = reader.text("instrument", "");
    // Must run after readInstruments(), or every name would be unknown.
    if (!score.instruments.count(track.instrument)) {
        reader.fail("instrument", "no instrument named '" + track.instrument + "'");
    }
    track.gain = reader.number("gain", track.gain, 0.0, 4.0);
    track.pan = reader.number("pan", track.pan, -1.0, 1.0);
    track.gate = reader.number("gate", track.gate, 0.05, 4.0);
    const int repeat = reader.integer("repeat", 1, 1, 256);
    NoteSequenceParser::Result line;
    try {
        line = NoteSequenceParser::parse(reader.joinedText("notes"));
    } catch (const SynthError& error) {
        // Reports the sequence parser's message again under this track's "notes" key.
        reader.fail("notes", error.what());
    }
    // A 16-beat line repeated 4 times fills a 64-beat loop. The tolerance absorbs rounding when
    // beat fractions are summed.
    if (std::fabs(line.totalBeats * repeat - score.loopBeats) > 1e-6) {
        std::ostringstream message;
        message << "the notes last " << line.totalBeats << " beats x " << repeat
                << " but the loop is " << score.loopBeats << " beats";
        reader.fail("notes", message.str());
    }
    for (int pass = 0; pass < repeat; ++pass) {
        for (Note note : line.notes) {
            // The note is a copy, so the shift does not build up between passes: beat 2 of a
            // 16-beat line lands on 50 in pass 3.
            note.beat += pass * line.totalBeats;
            track.notes.push_back(note);
        }
    }
    reader.rejectUnknownKeys();
    return track;
}

} // namespace sound_synth
