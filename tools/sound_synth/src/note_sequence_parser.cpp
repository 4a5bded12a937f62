/*
 * Turns note text into timed notes, token by token, with frequencies in Hz and times in beats. The
 * running totalBeats is both the start of the next note and, at the end, the length of the
 * sequence. Errors from the helpers describe just the problem; parse adds which token it was.
 */
#include "note_sequence_parser.h"

#include "synth_error.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace sound_synth {
namespace {

// Semitones above C within one octave, in either letter case, or -1 for a character that is no
// note letter.
int semitoneOfLetter(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return -1;
    }
}

// An empty part between two separators is kept, so the middle of "C4++E4" reaches frequencyOf as
// an empty name and is refused.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

} // namespace

double NoteSequenceParser::frequencyOf(const std::string& name) {
    const int letter = name.empty() ? -1 : semitoneOfLetter(name[0]);
    if (letter < 0) {
        throw SynthError("'" + name + "' is not a note name (A-G, optional # or b, octave)");
    }
    std::size_t index = 1;
    int accidental = 0;
    if (index < name.size() && (name[index] == '#' || name[index] == 'b')) {
        accidental = name[index] == '#' ? 1 : -1;
        ++index;
    }
    const std::string octaveText = name.substr(index);
    if (octaveText.size() != 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0]))) {
        throw SynthError("'" + name + "' needs an octave from 0 to 9");
    }
    // Semitones are counted so that A4 is 12 * 5 + 9 = 69, which gives exactly 440 Hz. F#3 is 12 *
    // 4 + 5 + 1 = 54, about 185 Hz. Cb4 comes out as 59, the same as B3.
    const int midi = 12 * (octaveText[0] - '0' + 1) + letter + accidental;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double NoteSequenceParser::parseNumber(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it can't use, so comparing used with the size refuses
    // "1x". For empty text both are 0, and the value still being 0 refuses it.
    if (used != text.size() || !std::isfinite(value) || value <= 0.0) {
        throw SynthError(what + " '" + text + "' is not a positive number");
    }
    return value;
}

void NoteSequenceParser::parseToken(const std::string& token, Result& result) {
    const auto slash = token.find('/');
    if (slash == std::string::npos) {
        throw SynthError("missing '/length'");
    }
    std::string lengthText = token.substr(slash + 1);
    double velocity = 1.0;
    // The velocity must be cut off before the length is parsed, because parseNumber accepts no
    // trailing text.
    if (const auto at = lengthText.find('@'); at != std::string::npos) {
        velocity = parseNumber(lengthText.substr(at + 1), "velocity");
        if (velocity > 1.0) {
            throw SynthError("velocity above 1");
        }
        lengthText = lengthText.substr(0, at);
    }
    const double beats = parseNumber(lengthText, "length");
    const std::string pitches = token.substr(0, slash);
    if (pitches != "r") {
        for (const std::string& name : split(pitches, '+')) {
            // Notes of a chord share one start, since totalBeats moves on once, after the loop. A
            // rest adds no note but still moves it.
            result.notes.push_back({result.totalBeats, beats, frequencyOf(name), velocity});
        }
    }
    result.totalBeats += beats;
}

NoteSequenceParser::Result NoteSequenceParser::parse(const std::string& text) {
    Result result;
    std::istringstream in(text);
    std::string token;
    int number = 0;
    while (in >> token) {
        // Bar lines count too, so in "C5/1 | E5" the faulty token is reported as note 3.
        ++number;
        if (token == "|") {
            continue;
        }
        try {
            parseToken(token, result);
        } catch (const SynthError& error) {
            throw SynthError("note " + std::to_string(number) + " '" + token +
                             "': " + error.what());
        }
    }
    return result;
}

} // namespace sound_synth
