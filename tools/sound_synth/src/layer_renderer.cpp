/*
 * Expands a layer into a list of notes and adds each one, played by its own LayerVoice, into a
 * shared mono buffer. The expansion depends only on the layer, its seeds included, so endTime()
 * and render() work from the same notes and a buffer can be sized before rendering.
 */
#include "layer_renderer.h"

#include "layer_voice.h"
#include "noise_source.h"

#include <algorithm>
#include <cmath>

namespace sound_synth {

LayerRenderer::LayerRenderer(double sampleRate) : sampleRate_(sampleRate) {}

std::vector<LayerRenderer::Note> LayerRenderer::repeatedNotes(const Layer& layer) {
    std::vector<Note> notes;
    double pitch = 1.0;
    double gain = 1.0;
    // A count of zero or less still plays the note once.
    for (int i = 0; i < std::max(1, layer.repeat.count); ++i) {
        notes.push_back(
            {layer.start + i * layer.repeat.interval, pitch, gain, layer.seed + 7919u * i});
        // The factors compound: a pitch ratio of 1.1 gives 1, 1.1, 1.21.
        pitch *= layer.repeat.pitchRatio;
        gain *= layer.repeat.gainRatio;
    }
    return notes;
}

std::vector<LayerRenderer::Note> LayerRenderer::scatteredNotes(const Layer& layer) {
    const Scatter& scatter = layer.scatter;
    NoiseSource random(scatter.seed);
    std::vector<Note> notes;
    for (int i = 0; i < scatter.count; ++i) {
        // Start, pitch and gain draw from one random sequence in this order; swapping or adding a
        // draw changes every scattered sound. With pitches from 0.5 to 2, a draw of 0.5 gives a
        // factor of 1.
        const double start = layer.start + random.nextUnit() * scatter.span;
        // Pitch is spread evenly in ratio, as it is heard.
        const double pitch =
            scatter.pitchMin * std::pow(scatter.pitchMax / scatter.pitchMin, random.nextUnit());
        const double gain =
            scatter.gainMin + (scatter.gainMax - scatter.gainMin) * random.nextUnit();
        notes.push_back({start, pitch, gain, layer.seed + 7919u * static_cast<std::uint32_t>(i)});
    }
    return notes;
}

std::vector<LayerRenderer::Note> LayerRenderer::notesOf(const Layer& layer) {
    // Scatter takes precedence: when it is on, the repeat settings are ignored.
    return layer.scatter.count > 0 ? scatteredNotes(layer) : repeatedNotes(layer);
}

double LayerRenderer::endTime(const Layer& layer) {
    // Pitch and gain factors don't alter the envelope, so one length serves all the notes.
    const double noteLength = Envelope(layer.envelope, layer.length).length();
    double end = 0.0;
    for (const Note& note : notesOf(layer)) {
        end = std::max(end, note.start + noteLength);
    }
    return end;
}

void LayerRenderer::renderNote(const Layer& layer, const Note& note,
                               std::vector<float>& out) const {
    LayerVoice voice(layer, sampleRate_, note.pitchFactor, note.gainFactor, note.seed);
    // A negative start is moved to zero before the conversion to an unsigned index, so the note
    // plays from its beginning.
    auto index = static_cast<std::size_t>(std::llround(std::max(0.0, note.start) * sampleRate_));
    while (!voice.finished() && index < out.size()) {
        out[index++] += static_cast<float>(voice.next());
    }
}

void LayerRenderer::render(const Layer& layer, std::vector<float>& out) const {
    for (const Note& note : notesOf(layer)) {
        renderNote(layer, note, out);
    }
}

} // namespace sound_synth
