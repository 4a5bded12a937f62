#pragma once

#include "layer.h"

#include <cstdint>
#include <vector>

namespace sound_synth {

// Places a layer's notes (one, its repeats, or its scatter) into a mono mix.
class LayerRenderer {
public:
    explicit LayerRenderer(double sampleRate);

    // Adds into out, starting at the layer's start; what falls past the end of out is dropped.
    void render(const Layer& layer, std::vector<float>& out) const;

    // Seconds from the start of the sound to the end of the layer's last release.
    static double endTime(const Layer& layer);

private:
    struct Note {
        double start; // seconds
        double pitchFactor;
        double gainFactor;
        std::uint32_t seed;
    };
    static std::vector<Note> notesOf(const Layer& layer);
    static std::vector<Note> repeatedNotes(const Layer& layer);
    static std::vector<Note> scatteredNotes(const Layer& layer);
    void renderNote(const Layer& layer, const Note& note, std::vector<float>& out) const;

    double sampleRate_;
};

} // namespace sound_synth
