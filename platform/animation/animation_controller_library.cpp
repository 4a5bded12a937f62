/*
 * Turns a name into a shared, read-only controller: get() tries the cache, then reads the file,
 * and parse() checks the JSON, hands it to AnimationControllerReader and stores the result. add()
 * enters at parse() with its text in hand. Scene fields come in through the FieldCodec, which asks
 * the one library instance.
 */
#include "platform/animation/animation_controller_library.h"

#include "platform/animation/animation_controller_reader.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace wm {

AnimationControllerLibrary& AnimationControllerLibrary::instance() {
    static AnimationControllerLibrary lib;
    return lib;
}

AnimationControllerRef AnimationControllerLibrary::get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // The name becomes part of a path: a subfolder such as Boss/Idle is accepted, while an empty
    // name, a leading slash or ".." is refused.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::error("animation controller name '{}' is not valid", name);
        return nullptr;
    }
    auto file = Resources::scenesDir() / "animations" / (name + ".json");
    auto text = Resources::readText(file);
    if (!text) {
        Log::error("animation controller '{}': cannot read {}", name, file.string());
        return nullptr;
    }
    return parse(name, *text, file.string());
}

AnimationControllerRef AnimationControllerLibrary::add(const std::string& name,
                                                       const std::string& jsonText) {
    return parse(name, jsonText, "<" + name + ">");
}

AnimationControllerRef AnimationControllerLibrary::parse(const std::string& name,
                                                         const std::string& text,
                                                         const std::string& where) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    auto data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        Log::error("animation controller '{}': {} is not valid JSON", name, where);
        return nullptr;
    }
    auto result = AnimationControllerReader::read(data, name);
    if (!result.controller) {
        Log::error("animation controller '{}' ({}): {}", name, where, result.error);
        return nullptr;
    }
    AnimationControllerRef c = std::move(result.controller);
    // Only successes are stored, so a failed name is tried again at the next get(). Adding a name
    // again replaces the entry, while holders of the old controller keep it.
    cache_[name] = c;
    return c;
}

bool FieldCodec<AnimationControllerRef>::read(const Json& j, AnimationControllerRef& out,
                                              LoadContext& ctx) {
    // Null is the valid way to say no controller; a name that cannot be resolved fails the field
    // and leaves out null.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.error(
            fmt::format("expected an animation controller name, got {}", JsonLimits::quote(j)));
        return false;
    }
    out = AnimationControllerLibrary::instance().get(j.get<std::string>());
    if (!out) ctx.error(fmt::format("unknown animation controller '{}'", j.get<std::string>()));
    return bool(out);
}

} // namespace wm
