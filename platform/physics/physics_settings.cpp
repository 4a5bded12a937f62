/*
 * Builds the settings in two layers: built-in defaults first, then whatever the JSON text
 * overrides. loadFile reads the text, loadText makes the change all or nothing, and parse writes
 * the fields section by section. Two copies live side by side: the const one made by asLoaded(),
 * and the one from instance(), which starts as its copy and may be changed during a run. The
 * revision number is what tells the physics world that its contacts need filtering again.
 */
#include "platform/physics/physics_settings.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace wm {

namespace {

using Json = nlohmann::json;

const std::vector<std::string> kBuiltInTags = {
    "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};

// A layer given by number or by name; -1 (with a log line) when it is neither.
int readLayer(const Json& j, const PhysicsSettings& s, const std::string& source) {
    // A number is checked against 0..31 and a string is looked up among the current names, so with
    // the defaults both 5 and "UI" give 5.
    if (j.is_number_integer()) {
        int l = j.get<int>();
        if (l >= 0 && l < PhysicsSettings::kLayerCount) return l;
    } else if (j.is_string()) {
        int l = s.nameToLayer(j.get<std::string>());
        if (l >= 0) return l;
    }
    Log::error("{}: {} is not a physics layer", source, j.dump());
    return -1;
}

} // namespace

PhysicsSettings::PhysicsSettings() {
    resetToDefaults();
}

const PhysicsSettings& PhysicsSettings::asLoaded() {
    // The static is filled by the first call, so the file is looked for once per process and later
    // calls return the same object.
    static const PhysicsSettings loaded = [] {
        PhysicsSettings s;
        auto file = Resources::scenesDir() / "physics_settings.json";
        if (std::filesystem::exists(file))
            s.loadFile(file);
        else
            Log::info("no {}: built-in physics layers and tags", file.string());
        return s;
    }();
    return loaded;
}

namespace {
// Lets the reset hook below tell whether instance() has run. Calling instance() just to reset it
// would load the file too early.
bool g_instanceMade = false;
}

PhysicsSettings& PhysicsSettings::instance() {
    static PhysicsSettings settings = asLoaded();
    g_instanceMade = true;
    return settings;
}

void PhysicsSettings::restoreAsLoaded() {
    // The copy brings its own old revision along. Counting on from the current one instead keeps
    // the number growing, so a world that remembers an earlier value sees a change.
    std::uint64_t rev = revision_;
    *this = asLoaded();
    revision_ = rev + 1;
}

// What a run changed (layers, tags) goes; the project file is not read again, nor read early.
WM_PROCESS_STATE_RESET(PhysicsSettings, [] {
    if (g_instanceMade) PhysicsSettings::instance().restoreAsLoaded();
})

void PhysicsSettings::resetToDefaults() {
    // Clears names left by an earlier load as well; layer 3 and those from 6 up end up unnamed.
    layerNames_ = {};
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    masks_.fill(kAllLayers);
    tags_ = kBuiltInTags;
    gravity_ = {0, -9.81f};
    ++revision_;
}

bool PhysicsSettings::loadFile(const std::filesystem::path& file) {
    auto text = Resources::readText(file);
    if (!text) {
        Log::error("physics settings: cannot read {}", file.string());
        return false;
    }
    return loadText(*text, file.string());
}

bool PhysicsSettings::loadText(const std::string& text, const std::string& source) {
    // parse writes straight into the fields and may stop halfway, so the whole object is kept
    // aside to undo a partial load.
    PhysicsSettings saved = *this;
    resetToDefaults();
    if (parse(text, source)) {
        ++revision_;
        return true;
    }
    // Restoring must not turn the revision back. Starting at 1, the reset makes it 2, and a
    // failure before any layer pair leaves it at 3.
    std::uint64_t rev = revision_;
    *this = saved;
    revision_ = rev + 1;
    return false;
}

bool PhysicsSettings::parse(const std::string& text, const std::string& source) {
    // The false turns exceptions off: bad JSON comes back as a discarded value and is handled by
    // the test below.
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("physics settings {}: not a JSON object", source);
        return false;
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) {
            Log::error("physics settings {}: \"layers\" must map numbers to names", source);
            return false;
        }
        for (auto& [key, name] : j["layers"].items()) {
            char* end = nullptr;
            // The key must be a number to its last character: "7" passes, "7a" leaves end on the
            // "a" and is refused, and "32" is out of range.
            long l = std::strtol(key.c_str(), &end, 10);
            if (*end || l < 0 || l >= kLayerCount || !name.is_string()) {
                Log::error("physics settings {}: bad layer entry \"{}\"", source, key);
                return false;
            }
            layerNames_[std::size_t(l)] = name.get<std::string>();
        }
    }
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) {
            Log::error("physics settings {}: \"tags\" must be a list of names", source);
            return false;
        }
        for (auto& t : j["tags"]) {
            if (!t.is_string() || t.get<std::string>().empty()) {
                Log::error("physics settings {}: tag {} is not a name", source, t.dump());
                return false;
            }
            // File tags are added to the built-in ones, and a name already in the list is skipped.
            defineTag(t.get<std::string>());
        }
    }
    if (j.contains("gravity")) {
        auto& g = j["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number() ||
            !std::isfinite(g[0].get<double>()) || !std::isfinite(g[1].get<double>())) {
            Log::error("physics settings {}: \"gravity\" must be [x, y]", source);
            return false;
        }
        gravity_ = {g[0].get<float>(), g[1].get<float>()};
    }
    if (j.contains("ignoreCollisions")) {
        if (!j["ignoreCollisions"].is_array()) {
            Log::error("physics settings {}: \"ignoreCollisions\" must list layer pairs", source);
            return false;
        }
        // This section comes after "layers" because a pair may use names defined there. Pairs can
        // only switch collisions off, since the reset has filled the masks with ones.
        for (auto& pair : j["ignoreCollisions"]) {
            if (!pair.is_array() || pair.size() != 2) {
                Log::error("physics settings {}: {} is not a pair of layers", source, pair.dump());
                return false;
            }
            int a = readLayer(pair[0], *this, source), b = readLayer(pair[1], *this, source);
            if (a < 0 || b < 0) return false;
            setLayersCollide(a, b, false);
        }
    }
    return true;
}

const std::string& PhysicsSettings::layerName(int layer) const {
    // A static string, so the returned reference stays valid for a bad layer number too.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? layerNames_[std::size_t(layer)] : none;
}

int PhysicsSettings::nameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[std::size_t(i)] == name) return i;
    return -1;
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (masks_[std::size_t(a)] >> b) & 1u;
}

void PhysicsSettings::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::warning("physics layers {} and {}: outside 0..31", a, b);
        return;
    }
    // Both directions are written to keep the masks symmetric. Switching off 2 and 5 in full masks
    // gives 0xffffffdf for layer 2 and 0xfffffffb for layer 5.
    auto set = [&](int x, int y) {
        auto& m = masks_[std::size_t(x)];
        m = collide ? (m | (1u << y)) : (m & ~(1u << y));
    };
    set(a, b);
    set(b, a);
    ++revision_;
}

std::uint32_t PhysicsSettings::collisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? masks_[std::size_t(layer)] : 0;
}

bool PhysicsSettings::isTagDefined(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void PhysicsSettings::defineTag(std::string tag) {
    if (!isTagDefined(tag)) tags_.push_back(std::move(tag));
}

} // namespace wm
