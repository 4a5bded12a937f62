/*
 * Checks the recipe parser from both sides: broken recipes must be refused with a message that
 * names the field, and a full recipe must arrive with its values intact. Broken input goes through
 * one helper that turns the thrown error into text, which the table test then searches. The
 * remaining tests cover the default filter for noise and a file that cannot be read.
 */
#include "recipe_parser.h"
#include "synth_error.h"

#include <filesystem>
#include <gtest/gtest.h>

using sound_synth::FilterSettings;
using sound_synth::RecipeParser;
using sound_synth::SynthError;
using sound_synth::Waveform;

namespace {

// Catches only the parser's own error type. A typo in the JSON of a test row throws the JSON
// library's exception instead, which passes through and fails the test.
std::string errorOf(const std::string& text) {
    try {
        RecipeParser::parse(nlohmann::json::parse(text), "test");
    } catch (const SynthError& error) {
        return error.what();
    }
    // Reached only when the recipe was accepted; the test then finds no expected text and fails.
    return "";
}

// The expected text is a fragment of the message, usually the field's path and the start of the
// problem.
struct BrokenRecipe {
    const char* what;
    const char* json;
    const char* expectedInMessage;
};

class BrokenRecipes : public testing::TestWithParam<BrokenRecipe> {};

TEST_P(BrokenRecipes, AreRefusedNamingTheField) {
    const std::string message = errorOf(GetParam().json);
    EXPECT_NE(message.find(GetParam().expectedInMessage), std::string::npos)
        << GetParam().what << ": got '" << message << "'";
}

// Each row breaks a single rule and leaves the rest valid, so only one error can be reported.
// Paths count from 0: in the row with pitch points out of order, the second point is pitch[1], as
// it is the one that goes back in time from 0.2 to 0.1. The last row has a good first layer, to
// show that the index follows the layer really at fault.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BrokenRecipes,
    testing::Values(
        BrokenRecipe{"not an object", R"([1, 2])", "top level: expected an object"},
        BrokenRecipe{"no layers", R"({ "layers": [] })",
                     "layers: a recipe needs at least one layer"},
        BrokenRecipe{"missing wave", R"({ "layers": [ { "length": 0.2 } ] })",
                     "layers[0].wave: missing"},
        BrokenRecipe{"unknown wave", R"({ "layers": [ { "wave": "sinus" } ] })",
                     "layers[0].wave: unknown waveform 'sinus'"},
        BrokenRecipe{"typo in a field",
                     R"({ "layers": [ { "wave": "sine", "envelope": { "atack": 0.1 } } ] })",
                     "layers[0].envelope.atack: unknown field"},
        BrokenRecipe{"too loud", R"({ "peak_db": 0, "layers": [ { "wave": "sine" } ] })",
                     "peak_db: 0 is outside"},
        BrokenRecipe{"text where a number belongs",
                     R"({ "layers": [ { "wave": "sine", "gain": "loud" } ] })",
                     "layers[0].gain: expected a number"},
        BrokenRecipe{"pitch points out of order",
                     R"({ "layers": [ { "wave": "sine", "pitch": [[0.2, 300], [0.1, 400]] } ] })",
                     "layers[0].pitch[1]: points must be in time order"},
        BrokenRecipe{"pitch point not a pair",
                     R"({ "layers": [ { "wave": "sine", "pitch": [[0.2]] } ] })",
                     "layers[0].pitch[0]: expected a [seconds, value] pair"},
        BrokenRecipe{"harsh noise",
                     R"({ "layers": [ { "wave": "noise", "filter": { "cutoff": 15000 } } ] })",
                     "layers[0].filter.cutoff: 15000 is outside"},
        BrokenRecipe{"unknown filter",
                     R"({ "layers": [ { "wave": "saw", "filter": { "type": "notch" } } ] })",
                     "layers[0].filter.type: unknown filter 'notch'"},
        BrokenRecipe{"unknown vowel", R"({ "layers": [ { "wave": "saw", "vowels": "ax" } ] })",
                     "layers[0].vowels: unknown vowel 'x'"},
        BrokenRecipe{
            "repeat and scatter together",
            R"({ "layers": [ { "wave": "sine", "repeat": { "count": 2 }, "scatter": { "count": 2 } } ] })",
            "layers[0].scatter: a layer has either repeat or scatter"},
        BrokenRecipe{"fractional repeat count",
                     R"({ "layers": [ { "wave": "sine", "repeat": { "count": 2.5 } } ] })",
                     "layers[0].repeat.count: expected a whole number"},
        BrokenRecipe{"second layer broken",
                     R"({ "layers": [ { "wave": "sine" }, { "wave": "sine", "gain": -1 } ] })",
                     "layers[1].gain"}));

// Uses values that differ from one another within most groups, so a field read from the wrong key
// is likely to show up.
TEST(RecipeParser, ReadsEveryPartOfALayer) {
    const auto recipe = RecipeParser::parse(nlohmann::json::parse(R"({
        "peak_db": -9, "loop_length": 2, "lowpass": 5000,
        "reverb": { "mix": 0.3, "decay": 0.4 },
        "layers": [ { "wave": "saw", "start": 0.1, "length": 0.3, "gain": 0.5,
                      "pitch": [[0, 200], [0.3, 400]], "vowels": "ea",
                      "vibrato": { "rate": 6, "depth": 30 }, "fm": { "ratio": 2, "index": 0.5 },
                      "envelope": { "attack": 0.02, "decay": 0.1, "sustain": 0.6, "release": 0.2 },
                      "repeat": { "count": 3, "interval": 0.1, "pitch_ratio": 1.1 } } ] })"),
                                            "x");
    // Exact comparison works here because the number in the JSON and the number in the test are
    // parsed to the same double.
    EXPECT_EQ(recipe.peakDb, -9);
    EXPECT_EQ(recipe.loopLength, 2);
    EXPECT_EQ(recipe.reverb.mix, 0.3);
    // The checked access throws if no layer was read, instead of reading past the end.
    const auto& layer = recipe.layers.at(0);
    EXPECT_EQ(layer.wave, Waveform::Saw);
    // The pitch runs from 200 to 400 over 0.3 s, and half-way it is the square root of 200 x 400,
    // about 282.84. A linear curve would give 300.
    EXPECT_NEAR(layer.pitch.at(0.15), 282.84, 0.01); // exponential: the geometric mean half-way
    EXPECT_EQ(layer.vowels, "ea");
    EXPECT_EQ(layer.fm.ratio, 2);
    EXPECT_EQ(layer.envelope.sustain, 0.6);
    EXPECT_EQ(layer.repeat.count, 3);
    EXPECT_EQ(layer.vibrato.depth, 30);
}

// The recipe names no filter at all, so the low-pass found here must have been added by the
// parser.
TEST(RecipeParser, NoiseWithoutAFilterIsLowPassed) {
    const auto recipe =
        RecipeParser::parse(nlohmann::json::parse(R"({ "layers": [ { "wave": "noise" } ] })"), "x");
    EXPECT_EQ(recipe.layers[0].filter.type, FilterSettings::Type::LowPass);
    // Checks against the parser's own limit and not a fixed number, so the default cut-off can
    // change as long as it stays within that limit.
    EXPECT_LE(recipe.layers[0].filter.cutoff.at(0), RecipeParser::kMaxNoiseCutoff);
}

TEST(RecipeParser, NamesTheFileWhenItCannotBeRead) {
    // Relies on no file of this name being in the temporary directory.
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "no_such_recipe.json";
    try {
        RecipeParser::parseFile(missing);
        FAIL() << "a missing file was accepted";
    } catch (const SynthError& error) {
        // The full path must appear in the message, not just the file name, so that the reader can
        // tell which file was meant.
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos)
            << error.what();
    }
}

} // namespace
