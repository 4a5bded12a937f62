/*
 * Renders small JSON recipes in memory and checks the samples that come out: level, faded edges,
 * timing of repeats, loop wrapping, refusal of silence, repeatability and length of a reverb tail.
 * Every test goes through renderJson, which parses the text and renders it with a fresh renderer,
 * so no state passes from one render to the next through the renderer object. Tests about what
 * sounds when then measure time windows of the result with rms.
 */
#include "mastering.h"
#include "recipe_parser.h"
#include "recipe_renderer.h"
#include "synth_error.h"

#include <cmath>
#include <gtest/gtest.h>

using sound_synth::AudioBuffer;
using sound_synth::Mastering;
using sound_synth::RecipeParser;
using sound_synth::RecipeRenderer;
using sound_synth::SynthError;

namespace {

AudioBuffer renderJson(const std::string& text) {
    return RecipeRenderer().render(RecipeParser::parse(nlohmann::json::parse(text), "test"));
}

// Root mean square of the samples between two times in seconds. A time is turned into an index by
// the sample rate alone, which fits mono audio: at 44100 Hz the window 0.01 to 0.05 s covers
// samples 441 to 2204. The caller keeps the window non-empty and inside the audio, since the sum
// is divided by its length.
double rms(const AudioBuffer& audio, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * audio.sampleRate);
    const auto end = static_cast<std::size_t>(to * audio.sampleRate);
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += audio.samples[i] * audio.samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

class PeakTargets : public testing::TestWithParam<double> {};

// The layer is the same for the three targets, so the peak can only follow them if the render
// scales its result to peak_db. std::to_string writes -6.0 as -6.000000, which is still a valid
// JSON number.
TEST_P(PeakTargets, TheFinishedSoundPeaksAtTheAskedLevel) {
    const double target = GetParam();
    const AudioBuffer audio =
        renderJson(R"({ "peak_db": )" + std::to_string(target) +
                   R"(, "layers": [ { "wave": "saw", "pitch": 300, "gain": 3 } ] })");
    EXPECT_NEAR(Mastering::peakDb(audio), target, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Levels, PeakTargets, testing::Values(-6.0, -9.0, -20.0));

// With attack and release at 0 the envelope gives no ramp, and noise can begin at any value, so
// near-zero end samples show a fade that the renderer adds itself.
TEST(RecipeRenderer, FadesTheEdgesEvenOfAHardStart) {
    const AudioBuffer audio = renderJson(
        R"({ "layers": [ { "wave": "noise", "length": 0.3, "envelope": { "attack": 0, "release": 0 } } ] })");
    EXPECT_LT(std::fabs(audio.samples.front()), 1e-3);
    EXPECT_LT(std::fabs(audio.samples.back()), 1e-3);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_EQ(audio.channels, 1);
}

TEST(RecipeRenderer, PlacesRepeatsAtTheirIntervals) {
    const AudioBuffer audio = renderJson(
        R"({ "layers": [ { "wave": "sine", "pitch": 500, "length": 0.05,
             "envelope": { "attack": 0.005, "release": 0.01 },
             "repeat": { "count": 3, "interval": 0.2 } } ] })");
    // The first 10 ms of a note are left out so that its 5 ms attack does not lower the measured
    // level.
    for (double start : {0.0, 0.2, 0.4}) {
        EXPECT_GT(rms(audio, start + 0.01, start + 0.05), 0.1) << "note at " << start;
    }
    // A gap is measured from 30 ms after the note's 0.05 s are over, which leaves room for the 10
    // ms release, until 20 ms before the next note.
    for (double start : {0.0, 0.2}) {
        EXPECT_LT(rms(audio, start + 0.08, start + 0.18), 1e-3) << "gap after " << start;
    }
}

TEST(RecipeRenderer, ALoopIsExactlyItsLengthAndTailsWrapToTheStart) {
    const AudioBuffer audio = renderJson(
        R"({ "loop_length": 1.0, "layers": [
             { "wave": "sine", "pitch": 400, "start": 0.9, "length": 0.3,
               "envelope": { "attack": 0.01, "release": 0.05 } } ] })");
    // The note runs from 0.9 to 1.2 s, past the end of the loop, yet the buffer stays at 1.0 s
    // times 44100 frames; the 0.2 s left over are found at the start.
    EXPECT_EQ(audio.frames(), 44100u);
    EXPECT_GT(rms(audio, 0.0, 0.15), 0.1);  // the note started at 0.9 s goes on here
    EXPECT_LT(rms(audio, 0.4, 0.85), 1e-4); // and nothing else sounds
}

TEST(RecipeRenderer, ASilentRecipeIsAnError) {
    EXPECT_THROW(renderJson(R"({ "layers": [ { "wave": "sine", "gain": 0 } ] })"), SynthError);
}

// Noise and scatter both need random-looking values, and the comparison is exact, float by float,
// so these values must come out the same in two separate renders.
TEST(RecipeRenderer, RendersTheSameSamplesEveryTime) {
    const std::string recipe =
        R"({ "layers": [ { "wave": "noise", "length": 0.1 },
                         { "wave": "sine", "length": 0.05, "scatter": { "count": 5, "span": 0.3, "pitch_min": 0.5, "pitch_max": 2 } } ] })";
    EXPECT_EQ(renderJson(recipe).samples, renderJson(recipe).samples);
}

TEST(RecipeRenderer, CutsTheInaudibleEndOfAReverbTail) {
    const AudioBuffer audio = renderJson(
        R"({ "reverb": { "mix": 0.3, "decay": 3.0 }, "layers": [ { "wave": "sine", "length": 0.05 } ] })");
    // The note lasts 0.05 s and the decay 3 s: the upper bound shows that the tail is cut before
    // its full decay, the lower one that it is not cut along with the note.
    EXPECT_LT(audio.seconds(), 3.0);
    EXPECT_GT(audio.seconds(), 0.3);
}

} // namespace
