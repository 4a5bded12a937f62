#pragma once

#include "score.h"

#include <string>
#include <vector>

namespace sound_synth {

// Reads a line of notes written as text, one token per note, chord or rest:
//   C5/1   E5/0.5@0.7   C4+E4+G4/4   r/2   |
// name (A-G, # or b, octave) / length in beats, optional @velocity; "+" stacks a chord; "r" is a
// rest; "|" is a bar line for the reader and is skipped.
class NoteSequenceParser {
public:
    struct Result {
        std::vector<Note> notes;
        double totalBeats = 0.0;
    };

    // Throws SynthError naming the token's number and text.
    static Result parse(const std::string& text);
    // Frequency in Hz of a name like "A4" or "F#3"; throws SynthError when it is not a note.
    static double frequencyOf(const std::string& name);

private:
    static double parseNumber(const std::string& text, const std::string& what);
    static void parseToken(const std::string& token, Result& result);
};

} // namespace sound_synth
