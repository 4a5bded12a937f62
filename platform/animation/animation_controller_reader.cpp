/*
 * Turns parsed JSON into an AnimationController in one pass over the states, followed by a check
 * of the names that link them. Data flows from read to readState, readTracks, readTrack and
 * readValue, each filling a part of the object its caller owns. Problems inside a state travel
 * back up as a StateError, which readState catches, so one broken state leaves the others intact.
 * A wrong overall shape is returned as an error text instead, with a null controller. Links are
 * checked last because a state may name another that is read after it.
 */
#include "platform/animation/animation_controller_reader.h"

#include "platform/core/log.h"
#include "platform/scene/field_codec.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wm {
namespace {

using Json = nlohmann::json;

// A problem in one state's data; the state is kept but made inert.
struct StateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Rejects negative and non-finite times here, so the sorting, length and sampling code can work
// with ordinary numbers. The label in `what` opens the error message.
float readSeconds(const Json& j, const char* what) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0)
        throw StateError(
            fmt::format("{} must be a number of seconds >= 0, got {}", what, j.dump()));
    return j.get<float>();
}

// Bridges the scene codecs, which report failure through a bool and a LoadContext, to the
// exceptions used here. The first error the codec recorded becomes the StateError text; if it
// recorded none, the offending JSON is quoted instead.
template <class T>
T readWithCodec(const Json& j) {
    LoadContext ctx("", nullptr);
    T value{};
    if (!FieldCodec<T>::read(j, value, ctx))
        throw StateError(ctx.errors().empty() ? "bad value " + j.dump() : ctx.errors().front());
    return value;
}

// Fills the key's value; returns how many components it used.
int readValue(AnimationProperty p, const Json& j, Keyframe& key) {
    auto& v = key.value;
    switch (p) {
    case AnimationProperty::Position: {
        Vec3 pos = readWithCodec<Vec3>(j);
        v = {pos.x, pos.y, pos.z, 0};
        // The size of the written list, not of the Vec3, is the component count: [1, 2] gives 2,
        // so the track leaves z alone, while [1, 2, 0] gives 3 and sets z to 0.
        return int(j.size());
    }
    case AnimationProperty::Rotation:
        v[0] = readWithCodec<float>(j);
        return 1;
    case AnimationProperty::Scale:
        // A single number scales both axes, so 1.2 is stored as 1.2, 1.2. Both forms report two
        // components, which lets one track mix them.
        if (j.is_number()) {
            v[0] = v[1] = readWithCodec<float>(j);
        } else {
            Vec2 s = readWithCodec<Vec2>(j);
            v[0] = s.x;
            v[1] = s.y;
        }
        return 2;
    case AnimationProperty::Color: {
        Color c = readWithCodec<Color>(j);
        v = {c.r, c.g, c.b, c.a};
        return 4;
    }
    case AnimationProperty::Sprite:
        key.sprite = readWithCodec<std::string>(j);
        if (key.sprite.empty()) throw StateError("a sprite key needs a sprite name");
        return 1;
    case AnimationProperty::Active:
        v[0] = readWithCodec<bool>(j) ? 1.f : 0.f;
        return 1;
    }
    return 1;
}

} // namespace

// The top-level shape is checked before anything is built, so a failure returns no half-filled
// controller. A bad "default" costs a warning and leaves the name empty.
AnimationControllerReader::Result AnimationControllerReader::read(const Json& data,
                                                                  const std::string& name) {
    if (!data.is_object()) return {nullptr, "an animation controller must be a JSON object"};
    if (!data.contains("states") || !data["states"].is_object())
        return {nullptr, "an animation controller needs \"states\": {name: state, ...}"};
    auto c = std::make_shared<AnimationController>();
    c->name = name;
    for (auto& [stateName, state] : data["states"].items())
        readState(stateName, state, *c);
    if (data.contains("default")) {
        if (data["default"].is_string())
            c->defaultState = data["default"].get<std::string>();
        else
            Log::warning("animation controller '{}': \"default\" must be a state name", name);
    }
    checkLinks(*c);
    return {c, {}};
}

// Appends exactly one state whether or not its data is good, so a "default", a "next" or a Play
// call naming a broken state still finds it.
void AnimationControllerReader::readState(const std::string& stateName, const Json& j,
                                          AnimationController& c) {
    AnimationState s;
    s.name = stateName;
    try {
        if (!j.is_object()) throw StateError("a state must be an object");
        for (auto& [key, value] : j.items()) {
            if (key == "loop")
                s.loop = readWithCodec<bool>(value);
            else if (key == "length")
                s.length = readSeconds(value, "\"length\"");
            else if (key == "next")
                s.next = readWithCodec<std::string>(value);
            else if (key == "tracks")
                readTracks(value, s);
            else if (key != "comment")
                Log::warning("animation controller '{}', state '{}': unknown key '{}' ignored",
                             c.name, stateName, key);
        }
        // Tests for the key rather than for a zero length, so an explicit "length": 0 is kept.
        // Without the key, tracks ending at 0.3 and 0.5 give a length of 0.5.
        if (!j.contains("length"))
            for (auto& t : s.tracks)
                s.length = std::max(s.length, t.endTime());
        // Only a state that reads cleanly adds channels, so a broken one binds nothing.
        for (auto& t : s.tracks)
            t.channel = c.channelFor(t.path, t.property);
    } catch (const StateError& e) {
        Log::warning("animation controller '{}', state '{}': {}; the state does nothing", c.name,
                     stateName, e.what());
        // Tracks read before the error are dropped too, so no half-read pose is played. Fields
        // already read, such as "next", stay; a length that was to come from the tracks stays 0,
        // and a non-looping state then moves on to its next one at once.
        s.tracks.clear();
        s.usable = false;
    }
    c.states.push_back(std::move(s));
}

void AnimationControllerReader::readTracks(const Json& j, AnimationState& s) {
    if (!j.is_object()) throw StateError("\"tracks\" must map object paths to properties");
    for (auto& [path, properties] : j.items()) {
        if (!properties.is_object())
            throw StateError(fmt::format("tracks of '{}' must map properties to keys", path));
        for (auto& [property, keys] : properties.items())
            readTrack(path, property, keys, s);
    }
}

// Builds the track locally and adds it to the state after its last key has passed, with the
// channel index left at -1 for readState to fill in.
void AnimationControllerReader::readTrack(const std::string& path, const std::string& property,
                                          const Json& keys, AnimationState& s) {
    auto p = animationPropertyFromName(property);
    if (!p) throw StateError(fmt::format("'{}' is not an animatable property", property));
    if (!keys.is_array() || keys.empty())
        throw StateError(
            fmt::format("{} of '{}' needs a list of [time, value] keys", property, path));
    AnimationTrack t;
    // An empty path means the animator's own object, and is stored in the same form as ".".
    t.path = path.empty() ? "." : path;
    t.property = *p;
    for (auto& k : keys) {
        if (!k.is_array() || k.size() != 2)
            throw StateError(fmt::format("a key must be [time, value], got {}", k.dump()));
        Keyframe key;
        key.time = readSeconds(k[0], "a key's time");
        int n = readValue(*p, k[1], key);
        // The first key sets the component count and the others must match it. A position track
        // with [0, 0] and then [1, 1, 5] is refused, since z would be animated by one key and kept
        // by the other.
        if (&k != &keys.front() && n != t.components)
            throw StateError(fmt::format("the keys of {} of '{}' mix value sizes", property, path));
        t.components = n;
        t.keys.push_back(std::move(key));
    }
    // Keys may be written in any order. Stability keeps keys with equal times as written, which
    // allows a jump: with [0, 0], [0.3, 1], [0.3, 2] the value climbs to 1 and is 2 from 0.3 on.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    s.tracks.push_back(std::move(t));
}

// Clears links to states that do not exist. Animator::followTransitions relies on this: it enters
// the "next" state without checking that the lookup succeeded.
void AnimationControllerReader::checkLinks(AnimationController& c) {
    if (!c.defaultState.empty() && c.find(c.defaultState) < 0) {
        Log::warning("animation controller '{}': default state '{}' does not exist", c.name,
                     c.defaultState);
        c.defaultState.clear();
    }
    for (auto& s : c.states) {
        if (s.next.empty() || c.find(s.next) >= 0) continue;
        Log::warning("animation controller '{}', state '{}': next state '{}' does not exist",
                     c.name, s.name, s.next);
        s.next.clear();
    }
}

} // namespace wm
