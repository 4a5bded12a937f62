/*
 * Renders a sound effect in mono: layers are added into one silent buffer, then low-passed and
 * given reverb. A loop is folded to its exact length, while a one-shot sound is trimmed and faded
 * at its edges. Normalising comes last, because these steps can change the peak.
 */
#include "recipe_renderer.h"

#include "layer_renderer.h"
#include "mastering.h"
#include "reverb.h"

#include <algorithm>
#include <cmath>

namespace sound_synth {

// Layers ending at 1.5 s with a reverb decay of 0.8 s need 2.3 s. A longer loopLength wins, so the
// buffer covers the whole loop.
double RecipeRenderer::renderedLength(const Recipe& recipe) {
    double end = 0.0;
    for (const Layer& layer : recipe.layers) {
        end = std::max(end, LayerRenderer::endTime(layer));
    }
    if (recipe.reverb.mix > 0.0) {
        end += recipe.reverb.decay;
    }
    return std::max(end, recipe.loopLength);
}

void RecipeRenderer::applyReverb(AudioBuffer& buffer, const ReverbSettings& settings) {
    if (settings.mix <= 0.0) {
        return;
    }
    Reverb reverb(settings, buffer.sampleRate);
    for (float& sample : buffer.samples) {
        sample = static_cast<float>(reverb.process(sample));
    }
}

AudioBuffer RecipeRenderer::render(const Recipe& recipe) const {
    AudioBuffer buffer;
    buffer.sampleRate = kSampleRate;
    buffer.channels = 1;
    // Rounding up plus one sample keeps the last partial sample and means the buffer is not empty
    // even for length 0.
    buffer.samples.assign(
        static_cast<std::size_t>(std::ceil(renderedLength(recipe) * kSampleRate)) + 1, 0.0f);
    const LayerRenderer layers(kSampleRate);
    for (const Layer& layer : recipe.layers) {
        layers.render(layer, buffer.samples);
    }
    Mastering::lowPass(buffer, recipe.lowPass);
    applyReverb(buffer, recipe.reverb);
    if (recipe.loopLength > 0.0) {
        Mastering::wrapLoop(
            buffer, static_cast<std::size_t>(std::llround(recipe.loopLength * kSampleRate)));
    } else {
        // Trimming comes before fading, so that the fade-out sits on the new end and isn't cut
        // away with the tail.
        Mastering::trimTail(buffer, kTailThresholdDb);
        Mastering::fadeEdges(buffer, Mastering::kFadeIn, Mastering::kFadeOut);
    }
    Mastering::normalise(buffer, recipe.peakDb);
    return buffer;
}

} // namespace sound_synth
