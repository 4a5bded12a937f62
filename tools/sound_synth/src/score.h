#pragma once

#include "layer.h"
#include "reverb.h"

#include <map>
#include <string>
#include <vector>

namespace sound_synth {

struct Note {
    double beat = 0.0;      // start, in beats from the start of the loop
    double beats = 1.0;     // written length
    double frequency = 440; // Hz
    double velocity = 1.0;  // 0..1
};

// An instrument is a recipe played at a note: its layers' pitches are ratios of the note's
// frequency and their held length is the note's.
struct Instrument {
    std::vector<Layer> layers;
};

struct Track {
    std::string instrument;
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right
    double gate = 0.9; // part of the written length that is held
    std::vector<Note> notes;
};

// A looping piece of music.
struct Score {
    std::string name;
    double tempo = 90.0;     // beats per minute
    double loopBeats = 64.0; // the loop's length; notes ringing past it wrap to the start
    double peakDb = -10.0;   // dBFS
    int channels = 2;
    double lowPass = 8000.0; // Hz over the whole mix
    ReverbSettings reverb;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;

    double secondsPerBeat() const { return 60.0 / tempo; }
};

} // namespace sound_synth
