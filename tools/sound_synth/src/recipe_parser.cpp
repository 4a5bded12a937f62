/*
 * Builds a Recipe from JSON by reading each setting with its default and permitted range. parse
 * handles the settings of the whole sound and hands each entry of "layers" to parseLayer, which
 * fills one Layer in four passes over the same reader. Nested objects such as "filter" or "fm" get
 * a reader of their own. A reader is asked to reject unknown keys after its known ones have been
 * read, so a new setting must be read before that call.
 */
#include "recipe_parser.h"

#include "formant_filter.h"
#include "json_file.h"
#include "synth_error.h"

namespace sound_synth {
namespace {

constexpr double kDefaultNoiseCutoff = 3500.0; // Hz

FilterSettings::Type filterTypeFromName(JsonObjectReader& reader) {
    const std::string name = reader.text("type", "lowpass");
    if (name == "lowpass") return FilterSettings::Type::LowPass;
    if (name == "bandpass") return FilterSettings::Type::BandPass;
    // There is no return after fail, here or before the dereference of parsed in readTone, so both
    // rely on fail not coming back.
    reader.fail("type", "unknown filter '" + name + "' (expected lowpass or bandpass)");
}

} // namespace

// The recipe takes its name from the file name without extension, so door.json becomes "door". A
// SynthError from loading or parsing is thrown again with the path in front.
Recipe RecipeParser::parseFile(const std::filesystem::path& path) {
    try {
        return parse(JsonFile::load(path), path.stem().string());
    } catch (const SynthError& error) {
        throw SynthError(path.string() + ": " + error.what());
    }
}

Recipe RecipeParser::parse(const nlohmann::json& json, const std::string& name) {
    JsonObjectReader reader(json, "");
    Recipe recipe;
    recipe.name = name;
    // The text is not used; reading it makes "description" a known key, so rejectUnknownKeys lets
    // it through.
    reader.text("description", "");
    // The default comes from the Recipe struct, so -6 dB is set in one place.
    recipe.peakDb = reader.number("peak_db", recipe.peakDb, -30.0, -3.0);
    recipe.loopLength = reader.number("loop_length", 0.0, 0.0, 120.0);
    recipe.lowPass = reader.number("lowpass", recipe.lowPass, 200.0, 16000.0);
    if (auto reverb = reader.object("reverb")) {
        recipe.reverb = parseReverb(*reverb);
    }
    const auto layers = reader.array("layers");
    if (layers.empty()) {
        reader.fail("layers", "a recipe needs at least one layer");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The index becomes part of the reader's label, so a message can point to "layers[2]"
        // rather than just to a key.
        JsonObjectReader layer(*layers[i], "layers[" + std::to_string(i) + "]");
        recipe.layers.push_back(parseLayer(layer, PitchUnit::Hertz));
    }
    reader.rejectUnknownKeys();
    return recipe;
}

// An empty "reverb" object still asks for reverb, with a mix of 0.2. Without the object this
// method isn't called and the recipe keeps the struct's defaults.
ReverbSettings RecipeParser::parseReverb(JsonObjectReader& reader) {
    ReverbSettings settings;
    settings.mix = reader.number("mix", 0.2, 0.0, 1.0);
    settings.decay = reader.number("decay", settings.decay, 0.05, 6.0);
    settings.size = reader.number("size", settings.size, 0.0, 1.0);
    settings.damping = reader.number("damping", settings.damping, 0.0, 0.95);
    reader.rejectUnknownKeys();
    return settings;
}

// Keys left out keep the values AdsrSettings starts with, so a recipe can change just the release,
// for example.
AdsrSettings RecipeParser::readEnvelope(JsonObjectReader& reader) {
    AdsrSettings envelope;
    envelope.attack = reader.number("attack", envelope.attack, 0.0, 10.0);
    envelope.decay = reader.number("decay", envelope.decay, 0.0, 20.0);
    envelope.sustain = reader.number("sustain", envelope.sustain, 0.0, 1.0);
    envelope.release = reader.number("release", envelope.release, 0.0, 20.0);
    reader.rejectUnknownKeys();
    return envelope;
}

// Sets the waveform that readFilter depends on. "wave" is the one key here without a usable
// default: the empty fallback shows that it is missing, and the message then lists the valid
// names.
void RecipeParser::readTone(JsonObjectReader& reader, PitchUnit unit, Layer& layer) {
    const std::string wave = reader.text("wave", "");
    if (wave.empty()) {
        reader.fail("wave", std::string("missing (expected ") + waveformNames() + ")");
    }
    const auto parsed = waveformFromName(wave);
    if (!parsed) {
        reader.fail("wave", "unknown waveform '" + wave + "' (expected " + waveformNames() + ")");
    }
    layer.wave = *parsed;
    layer.start = reader.number("start", 0.0, 0.0, 120.0);
    layer.length = reader.number("length", layer.length, 0.0, 120.0);
    layer.gain = reader.number("gain", 1.0, 0.0, 4.0);
    layer.pan = reader.number("pan", 0.0, -1.0, 1.0);
    // The unit decides both default and range. In Hz a layer without pitch plays 440 Hz and may
    // span 20 to 12000; as a ratio it plays the note itself, 1.0, and may span 0.05 to 32.
    layer.pitch =
        unit == PitchUnit::Hertz
            ? reader.curve("pitch", Curve(440.0), Curve::Shape::Exponential, 20.0, 12000.0)
            : reader.curve("pitch", Curve(1.0), Curve::Shape::Exponential, 0.05, 32.0);
    // The range of 1 to 2^30 makes the cast to unsigned lossless and leaves out 0, which
    // NoiseSource would replace with its own seed.
    layer.seed = static_cast<std::uint32_t>(reader.integer("seed", 1, 1, 1 << 30));
    if (auto envelope = reader.object("envelope")) {
        layer.envelope = readEnvelope(*envelope);
    }
}

// Needs layer.wave, so it has to run after readTone.
void RecipeParser::readFilter(JsonObjectReader& reader, Layer& layer) {
    const bool noise = layer.wave == Waveform::Noise;
    if (auto filter = reader.object("filter")) {
        layer.filter.type = filterTypeFromName(*filter);
        // The lower ceiling for noise applies to the whole cutoff curve: a noise layer may sweep
        // up to 9000 Hz, a tone up to 16000 Hz.
        const double maxCutoff = noise ? kMaxNoiseCutoff : 16000.0;
        layer.filter.cutoff = filter->curve("cutoff", Curve(noise ? kDefaultNoiseCutoff : 2000.0),
                                            Curve::Shape::Exponential, 20.0, maxCutoff);
        layer.filter.q = filter->number("q", layer.filter.q, 0.3, 40.0);
        filter->rejectUnknownKeys();
    } else if (noise) {
        // Noise without a "filter" object still gets a low-pass at 3500 Hz, so leaving the object
        // out doesn't give raw noise. Tones without one keep the struct's filter settings.
        layer.filter.type = FilterSettings::Type::LowPass;
        layer.filter.cutoff = Curve(kDefaultNoiseCutoff);
    }
    layer.vowels = reader.text("vowels", "");
    // Checking letter by letter lets the message name the wrong one: "axo" is refused for its x.
    // Without vowels the loop does nothing.
    for (char letter : layer.vowels) {
        if (!FormantFilter::isKnownVowel(letter)) {
            reader.fail("vowels", std::string("unknown vowel '") + letter +
                                      "' (expected a, e, i, o, u or m)");
        }
    }
    layer.formantQ = reader.number("formant_q", layer.formantQ, 1.0, 30.0);
}

// The presence of an object switches its effect to the defaults given here, which differ from
// leaving it out: an empty "vibrato" gives rate 5 and depth 20, while a missing one leaves the
// Layer's own values alone.
void RecipeParser::readModulation(JsonObjectReader& reader, Layer& layer) {
    if (auto vibrato = reader.object("vibrato")) {
        layer.vibrato.rate = vibrato->number("rate", 5.0, 0.0, 40.0);
        layer.vibrato.depth = vibrato->number("depth", 20.0, 0.0, 1200.0);
        layer.vibrato.delay = vibrato->number("delay", 0.0, 0.0, 60.0);
        vibrato->rejectUnknownKeys();
    }
    if (auto fm = reader.object("fm")) {
        layer.fm.ratio = fm->number("ratio", 1.0, 0.01, 32.0);
        layer.fm.index = fm->curve("index", Curve(1.0), Curve::Shape::Linear, 0.0, 20.0);
        fm->rejectUnknownKeys();
    }
    if (auto tremolo = reader.object("tremolo")) {
        layer.tremolo.rate = tremolo->number("rate", 6.0, 0.0, 60.0);
        layer.tremolo.depth = tremolo->number("depth", 0.5, 0.0, 1.0);
        tremolo->rejectUnknownKeys();
    }
}

// Both objects are looked up before either is read, so a layer that has both is refused before its
// copies are set.
void RecipeParser::readCopies(JsonObjectReader& reader, Layer& layer) {
    auto repeat = reader.object("repeat");
    auto scatter = reader.object("scatter");
    if (repeat && scatter) {
        reader.fail("scatter", "a layer has either repeat or scatter, not both");
    }
    if (repeat) {
        // An empty "repeat" gives 2 copies, and the ratios of 1.0 leave pitch and gain unchanged
        // from copy to copy.
        layer.repeat.count = repeat->integer("count", 2, 1, 200);
        layer.repeat.interval = repeat->number("interval", layer.repeat.interval, 0.0, 60.0);
        layer.repeat.pitchRatio = repeat->number("pitch_ratio", 1.0, 0.1, 10.0);
        layer.repeat.gainRatio = repeat->number("gain_ratio", 1.0, 0.0, 4.0);
        repeat->rejectUnknownKeys();
    }
    if (scatter) {
        layer.scatter.count = scatter->integer("count", 10, 1, 5000);
        layer.scatter.span = scatter->number("span", 1.0, 0.0, 120.0);
        layer.scatter.pitchMin = scatter->number("pitch_min", 1.0, 0.05, 20.0);
        // The upper bound defaults to the lower one just read, so the order matters. A pitch_min
        // of 0.8 alone gives the fixed range 0.8 to 0.8; gain works the same way.
        layer.scatter.pitchMax = scatter->number("pitch_max", layer.scatter.pitchMin, 0.05, 20.0);
        layer.scatter.gainMin = scatter->number("gain_min", 1.0, 0.0, 4.0);
        layer.scatter.gainMax = scatter->number("gain_max", layer.scatter.gainMin, 0.0, 4.0);
        layer.scatter.seed = static_cast<std::uint32_t>(scatter->integer("seed", 1, 1, 1 << 30));
        scatter->rejectUnknownKeys();
    }
}

Layer RecipeParser::parseLayer(JsonObjectReader& reader, PitchUnit unit) {
    Layer layer;
    readTone(reader, unit, layer);
    readFilter(reader, layer);
    readModulation(reader, layer);
    readCopies(reader, layer);
    // Must follow the four passes, since each reads its own share of this reader's keys and an
    // earlier check would refuse the rest.
    reader.rejectUnknownKeys();
    return layer;
}

} // namespace sound_synth
