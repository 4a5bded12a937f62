/*
 * Parses template JSON once per name and hands out shared read-only pointers from a cache.
 * Templates from files and from text go through the same steps: parse within limits, require an
 * object, record duplicate keys, store, return. Failures are not stored, so a later get() tries
 * the file again.
 */
#include "platform/scene/template_library.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace wm {

TemplateLibrary& TemplateLibrary::instance() {
    static TemplateLibrary lib;
    return lib;
}

TemplateRef TemplateLibrary::get(const std::string& name, std::string* why) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto fail = [&](std::string reason) -> TemplateRef {
        if (why)
            *why = std::move(reason);
        else
            Log::error("template '{}': {}", name, reason);
        return nullptr;
    };
    // A slash inside the name is allowed, so "ui/button" reads from a subfolder.
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') == 0)
        return fail("not a valid template name");
    auto file = Resources::scenesDir() / "templates" / (name + ".json");
    auto text = Resources::readText(file);
    if (!text) return fail("cannot read " + file.string());
    std::string refused;
    auto data = JsonLimits::parse(*text, refused);
    if (!refused.empty()) return fail(file.string() + " " + refused);
    if (!data.is_object()) return fail(file.string() + " is not a valid JSON object");
    // The parsed object holds one value per key, so repeated keys can only be found in the text.
    auto t = std::make_shared<Template>(
        Template{name, file.string(), std::move(data), DuplicateKeys::find(*text)});
    cache_[name] = t;
    return t;
}

TemplateRef TemplateLibrary::add(const std::string& name, const std::string& jsonText) {
    std::string refused;
    auto data = JsonLimits::parse(jsonText, refused);
    if (!refused.empty() || !data.is_object()) {
        Log::error("template '{}': text {}", name,
                   refused.empty() ? "is not a valid JSON object" : refused);
        return nullptr;
    }
    auto t = std::make_shared<Template>(
        Template{name, "<" + name + ">", std::move(data), DuplicateKeys::find(jsonText)});
    // Replaces a cached template of the same name; whoever holds the old pointer keeps the old
    // data.
    cache_[name] = t;
    return t;
}

} // namespace wm
