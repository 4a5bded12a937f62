/*
 * Follows music from text to sound: note names to frequencies, note lines to timed notes, JSON
 * scores to tracks, and a small score to finished stereo audio. The tables of bad input check that
 * errors name the place and the problem, since the authors of scores rely on those messages.
 * Positions and lengths are counted in beats until the renderer turns them into samples.
 */
#include "mastering.h"
#include "music_renderer.h"
#include "note_sequence_parser.h"
#include "score_parser.h"
#include "synth_error.h"

#include <cmath>
#include <gtest/gtest.h>

using sound_synth::AudioBuffer;
using sound_synth::Mastering;
using sound_synth::MusicRenderer;
using sound_synth::NoteSequenceParser;
using sound_synth::ScoreParser;
using sound_synth::SynthError;

namespace {

struct NoteName {
    const char* name;
    double hertz;
};

class NoteFrequencies : public testing::TestWithParam<NoteName> {};

// The expected values are rounded to two decimals, hence the 0.01 tolerance. C4 is nine semitones
// below A4, so 440 x 2^(-9/12) gives 261.63. The rows also cover sharps, flats and a lower-case
// letter.
TEST_P(NoteFrequencies, MatchEqualTemperament) {
    EXPECT_NEAR(NoteSequenceParser::frequencyOf(GetParam().name), GetParam().hertz, 0.01)
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, NoteFrequencies,
                         testing::Values(NoteName{"A4", 440.0}, NoteName{"C4", 261.63},
                                         NoteName{"F#3", 185.00}, NoteName{"Bb2", 116.54},
                                         NoteName{"C6", 1046.50}, NoteName{"a3", 220.0}));

TEST(NoteSequenceParser, LaysNotesChordsAndRestsOutInTime) {
    // C4 fills beat 0 to 1, the chord 1 to 3, the rest 3 to 3.5 and A4 3.5 to 4. The bar lines
    // take no time, and the rest moves time on without adding a note, which leaves four notes.
    const auto line = NoteSequenceParser::parse("C4/1 | E4+G4/2@0.5 r/0.5 A4/0.5 |");
    // Stops the test if the count is wrong, because the lines below index into the notes.
    ASSERT_EQ(line.notes.size(), 4u);
    // Exact comparison works because all these lengths are whole or half beats, which a double
    // holds without rounding.
    EXPECT_EQ(line.totalBeats, 4.0);
    EXPECT_EQ(line.notes[1].beat, 1.0);
    EXPECT_EQ(line.notes[2].beat, 1.0); // the chord's notes start together
    EXPECT_EQ(line.notes[2].velocity, 0.5);
    EXPECT_EQ(line.notes[3].beat, 3.5); // after the rest
    EXPECT_EQ(line.notes[3].beats, 0.5);
}

struct BadNotes {
    const char* text;
    const char* expectedInMessage;
};

class BadNoteLines : public testing::TestWithParam<BadNotes> {};

TEST_P(BadNoteLines, NameTheTokenAndTheProblem) {
    try {
        NoteSequenceParser::parse(GetParam().text);
        // Reached only when the parser accepts the line. FAIL records the failure and returns, so
        // the catch below handles only the parser's own errors.
        FAIL() << "accepted '" << GetParam().text << "'";
    } catch (const SynthError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expectedInMessage), std::string::npos)
            << error.what();
    }
}

// Notes are counted from 1 in messages, so the bad token after C4/1 is note 2. Each row expects
// just a fragment, which leaves the rest of the wording free to change.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadNoteLines,
    testing::Values(BadNotes{"C4/1 H4/1", "note 2 'H4/1'"}, BadNotes{"C4", "missing '/length'"},
                    BadNotes{"C4/0", "not a positive number"}, BadNotes{"C4/x", "length 'x'"},
                    BadNotes{"C10/1", "needs an octave"}, BadNotes{"C4/1@2", "velocity above 1"},
                    BadNotes{"C4+Q4/1", "'Q4' is not a note name"}));

// Three beats of rest put the single note on the last beat, up against the end of the loop. Its
// 0.4 s release then has to run past the end, which is what makes the wrap-around audible.
const char* kScore = R"({
  "tempo": 120, "loop_beats": 4, "peak_db": -10, "channels": 2,
  "instruments": { "bell": { "layers": [ { "wave": "sine",
      "envelope": { "attack": 0.005, "decay": 1.0, "sustain": 0, "release": 0.4 } } ] } },
  "tracks": [ { "instrument": "bell", "pan": -1, "notes": "r/3 C5/1" } ]
})";

// Sums the squares of one channel over a range of frames, excluding the last. Samples are
// interleaved as left, right, left, right, so the buffer must be stereo: frame 3 of channel 1 is
// sample 7.
double channelEnergy(const AudioBuffer& audio, int channel, std::size_t fromFrame,
                     std::size_t toFrame) {
    double sum = 0.0;
    for (std::size_t i = fromFrame; i < toFrame; ++i) {
        const double v = audio.samples[i * 2 + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return sum;
}

TEST(MusicRenderer, RendersASeamlessLoopOfTheScoresLength) {
    const AudioBuffer audio =
        MusicRenderer().render(ScoreParser::parse(nlohmann::json::parse(kScore), "t"));
    EXPECT_EQ(audio.channels, 2);
    // At 120 bpm a beat is 0.5 s, so the loop lasts 2 s at 44100 frames per second. The length
    // stays exact even though the note rings on.
    EXPECT_EQ(audio.frames(), 88200u); // 4 beats at 120 bpm
    EXPECT_NEAR(Mastering::peakDb(audio), -10.0, 0.01);
    // The only note is on the last beat; its ring is heard at the start of the loop.
    EXPECT_GT(channelEnergy(audio, 0, 0, 4410), 1e-3);
    // Panned hard left, the right channel stays (nearly) silent.
    EXPECT_LT(channelEnergy(audio, 1, 0, audio.frames()),
              1e-6 * channelEnergy(audio, 0, 0, audio.frames()));
}

struct BadScore {
    const char* what;
    const char* json;
    const char* expectedInMessage;
};

class BadScores : public testing::TestWithParam<BadScore> {};

// Parses valid JSON whose content breaks a rule, so the error has to come from the score parser
// and not from the JSON library.
TEST_P(BadScores, AreRefusedNamingTheProblem) {
    try {
        ScoreParser::parse(nlohmann::json::parse(GetParam().json), "t");
        FAIL() << GetParam().what << " was accepted";
    } catch (const SynthError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expectedInMessage), std::string::npos)
            << error.what();
    }
}

// Messages give the path to the field, with tracks and layers counted from 0 but notes from 1. In
// the first row the notes last 4 + 3 = 7 beats, played once, against a loop of 8. The broken layer
// shows that an error inside an instrument carries the instrument's name in its path.
INSTANTIATE_TEST_SUITE_P(
    Scores, BadScores,
    testing::Values(
        BadScore{"a miscounted bar",
                 R"({ "loop_beats": 8, "instruments": { "i": { "layers": [ { "wave": "sine" } ] } },
                      "tracks": [ { "instrument": "i", "notes": "C4/4 D4/3" } ] })",
                 "tracks[0].notes: the notes last 7 beats x 1 but the loop is 8 beats"},
        BadScore{"an unknown instrument",
                 R"({ "loop_beats": 4, "instruments": { "i": { "layers": [ { "wave": "sine" } ] } },
                      "tracks": [ { "instrument": "piano", "notes": "C4/4" } ] })",
                 "tracks[0].instrument: no instrument named 'piano'"},
        BadScore{
            "a broken instrument layer",
            R"({ "loop_beats": 4, "instruments": { "i": { "layers": [ { "wave": "organ" } ] } },
                      "tracks": [ { "instrument": "i", "notes": "C4/4" } ] })",
            "instruments.i.layers[0].wave"},
        BadScore{"a bad note inside a track",
                 R"({ "loop_beats": 4, "instruments": { "i": { "layers": [ { "wave": "sine" } ] } },
                      "tracks": [ { "instrument": "i", "notes": ["C4/2", "X4/2"] } ] })",
                 "tracks[0].notes: note 2 'X4/2'"},
        BadScore{
            "music too loud",
            R"({ "peak_db": -3, "loop_beats": 4, "instruments": { "i": { "layers": [ { "wave": "sine" } ] } },
                      "tracks": [ { "instrument": "i", "notes": "C4/4" } ] })",
            "peak_db"}));

// The two notes last 4 beats, and playing them twice fills the 8-beat loop. The second pass is
// shifted by 4 beats, so the notes start at 0, 2, 4 and 6.
TEST(ScoreParser, RepeatsATrackToFillTheLoop) {
    const auto score = ScoreParser::parse(nlohmann::json::parse(R"({
        "loop_beats": 8, "instruments": { "i": { "layers": [ { "wave": "sine" } ] } },
        "tracks": [ { "instrument": "i", "repeat": 2, "notes": "C4/2 E4/2" } ] })"),
                                          "t");
    ASSERT_EQ(score.tracks[0].notes.size(), 4u);
    EXPECT_EQ(score.tracks[0].notes[3].beat, 6.0);
}

} // namespace
