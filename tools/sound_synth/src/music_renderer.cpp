/*
 * Mixes the tracks into a buffer longer than the loop, then filters it, adds reverb, folds it to
 * loop length and sets its level. For each track, the layers of its instrument are rendered one at
 * a time into a mono buffer, which is then panned into the mix. The order in render matters: the
 * reverb needs the extra length to ring out before folding, and overlapping tails can raise the
 * peak, so normalising comes last.
 */
#include "music_renderer.h"

#include "layer_renderer.h"
#include "mastering.h"
#include "reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound_synth {

// Adds the longest held note and the latest release even when they belong to different
// instruments, so the tail can be longer than needed. The 0.1 s is spare room.
double MusicRenderer::tailSeconds(const Score& score) {
    double longestRelease = 0.0;
    for (const auto& [name, instrument] : score.instruments) {
        for (const Layer& layer : instrument.layers) {
            longestRelease = std::max(longestRelease, layer.start + layer.envelope.release);
        }
    }
    double longestNote = 0.0;
    for (const Track& track : score.tracks) {
        for (const Note& note : track.notes) {
            longestNote = std::max(longestNote, note.beats * track.gate * score.secondsPerBeat());
        }
    }
    return longestNote + longestRelease + score.reverb.decay + 0.1;
}

Layer MusicRenderer::layerForNote(const Layer& layer, const Track& track, const Note& note,
                                  double secondsPerBeat) {
    Layer played = layer;
    // Instrument pitch is a ratio, so scaling by the note's frequency gives Hz: ratio 2 on a 440
    // Hz note plays at 880 Hz.
    played.pitch = layer.pitch.scaled(note.frequency);
    // At 0.5 s per beat, a note on beat 3 in a layer starting at 0.1 s begins at 1.6 s. One beat
    // long with a gate of 0.9, it lasts 0.45 s.
    played.start = note.beat * secondsPerBeat + layer.start;
    played.length = note.beats * track.gate * secondsPerBeat;
    played.gain = layer.gain * note.velocity * track.gain;
    return played;
}

void MusicRenderer::addPanned(const std::vector<float>& mono, double pan, AudioBuffer& mix) {
    if (mix.channels == 1) {
        for (std::size_t i = 0; i < mono.size(); ++i)
            mix.samples[i] += mono[i];
        return;
    }
    // Equal-power pan: a part keeps its loudness wherever it sits.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // Pan 0 gives an angle of pi/4 and about 0.707 on both sides; pan -1 gives angle 0, which
    // leaves the right side silent.
    const auto left = static_cast<float>(std::cos(angle));
    const auto right = static_cast<float>(std::sin(angle));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mix.samples[2 * i] += mono[i] * left;
        mix.samples[2 * i + 1] += mono[i] * right;
    }
}

void MusicRenderer::renderTrack(const Score& score, const Track& track, AudioBuffer& mix) const {
    const Instrument& instrument = score.instruments.at(track.instrument);
    const LayerRenderer renderer(kSampleRate);
    for (const Layer& layer : instrument.layers) {
        // Pan is the same for all notes of a layer, so they share one buffer as long as the mix
        // and are panned once.
        std::vector<float> mono(mix.frames(), 0.0f);
        for (const Note& note : track.notes) {
            renderer.render(layerForNote(layer, track, note, score.secondsPerBeat()), mono);
        }
        addPanned(mono, std::clamp(track.pan + layer.pan, -1.0, 1.0), mix);
    }
}

void MusicRenderer::applyReverb(const ReverbSettings& settings, AudioBuffer& mix) {
    if (settings.mix <= 0.0) {
        return;
    }
    const auto channels = static_cast<std::size_t>(mix.channels);
    std::vector<Reverb> reverbs;
    for (std::size_t c = 0; c < channels; ++c) {
        // Each channel keeps its own reverb state. The last argument is 0 for the first channel
        // and 23 for the second, so the two are not set up alike.
        reverbs.emplace_back(settings, mix.sampleRate, static_cast<int>(c) * 23);
    }
    for (std::size_t i = 0; i < mix.samples.size(); ++i) {
        mix.samples[i] = static_cast<float>(reverbs[i % channels].process(mix.samples[i]));
    }
}

AudioBuffer MusicRenderer::render(const Score& score) const {
    AudioBuffer mix;
    mix.sampleRate = kSampleRate;
    mix.channels = score.channels;
    const double loopSeconds = score.loopBeats * score.secondsPerBeat();
    // Rounding to the nearest frame keeps a tiny floating-point error from dropping one: 16 beats
    // of 0.5 s give 352800 frames.
    const auto loopFrames = static_cast<std::size_t>(std::llround(loopSeconds * kSampleRate));
    const auto tailFrames = static_cast<std::size_t>(std::ceil(tailSeconds(score) * kSampleRate));
    mix.samples.assign((loopFrames + tailFrames) * static_cast<std::size_t>(mix.channels), 0.0f);
    for (const Track& track : score.tracks) {
        renderTrack(score, track, mix);
    }
    Mastering::lowPass(mix, score.lowPass);
    applyReverb(score.reverb, mix);
    Mastering::wrapLoop(mix, loopFrames);
    Mastering::normalise(mix, score.peakDb);
    return mix;
}

} // namespace sound_synth
