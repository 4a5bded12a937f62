/*
 * Collects what goes wrong while one file is built and holds the references that must wait for the
 * finished tree. Each message is prefixed with the file, object path and field current at that
 * moment, so callers set these before reading a value. Duplicate keys are matched by the address
 * of their JSON node, so the tree given to noteDuplicates must be the one the build walks, not a
 * copy.
 */
#include "platform/scene/load_context.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"

#include <fmt/format.h>

namespace wm {

void LoadContext::error(std::string message) {
    // Names and keys come from the file: a huge one must not make a huge line.
    message = JsonLimits::shorten(message, 4 * JsonLimits::kQuoteLength);
    // With file a.json, path Farm/Cow and field Picker.Weight, the message "bad value" becomes
    // "a.json: object 'Farm/Cow': field 'Picker.Weight': bad value".
    if (!currentField_.empty())
        message = fmt::format("field '{}': {}", JsonLimits::shorten(currentField_), message);
    errors_.push_back(
        currentPath_.empty()
            ? fmt::format("{}: {}", file_, message)
            : fmt::format("{}: object '{}': {}", file_,
                          JsonLimits::shorten(currentPath_, 2 * JsonLimits::kQuoteLength),
                          message));
}

void LoadContext::warning(std::string message) {
    message = JsonLimits::shorten(message, 4 * JsonLimits::kQuoteLength);
    if (currentPath_.empty())
        Log::warning("{}: {}", file_, message);
    else
        Log::warning("{}: object '{}': {}", file_,
                     JsonLimits::shorten(currentPath_, 2 * JsonLimits::kQuoteLength), message);
}

void LoadContext::noteDuplicates(const Json& root, const std::vector<DuplicateKey>& found) {
    for (auto& d : found) {
        const Json* node = nullptr;
        try {
            // at() throws on a missing place, where the const operator[] would be undefined.
            node = &root.at(Json::json_pointer(d.pointer));
        } catch (const Json::exception&) {
            continue; // not where the text had it; cannot happen for the same text
        }
        duplicates_[node].push_back(d.key);
        duplicatePointers_[node] = d.pointer;
    }
}

std::vector<std::string> LoadContext::takeDuplicates(const Json& node) {
    auto it = duplicates_.find(&node);
    if (it == duplicates_.end()) return {};
    auto keys = std::move(it->second);
    // Erasing the entry keeps warnUnreadDuplicates from reporting the same keys again.
    duplicates_.erase(it);
    return keys;
}

void LoadContext::warnUnreadDuplicates() {
    auto saved = currentPath_;
    // The pointer already tells the place; a leftover path would blame the last object built.
    currentPath_.clear();
    for (auto& [node, keys] : duplicates_)
        for (auto& k : keys)
            warning(fmt::format("key '{}' is given twice at {}; the last one is used",
                                JsonLimits::shorten(k), duplicatePointers_[node]));
    duplicates_.clear();
    currentPath_ = std::move(saved);
}

std::string LoadContext::summary() const {
    if (errors_.empty()) return {};
    if (errors_.size() == 1) return errors_.front();
    // Three errors give the first one followed by "(+2 more)".
    return fmt::format("{} (+{} more)", errors_.front(), errors_.size() - 1);
}

void LoadContext::defer(std::function<void(LoadContext&)> resolve) {
    deferred_.push_back({currentObject_, currentPath_, currentField_, std::move(resolve)});
}

void LoadContext::runDeferred() {
    // Walks a moved-out list, so a resolver that defers again cannot invalidate the loop.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& d : list) {
        setCurrentObject(d.object, d.path);
        currentField_ = d.field;
        d.resolve(*this);
        currentField_.clear();
    }
}

GameObject* LoadContext::resolvePath(const std::string& path) const {
    std::string_view p = path;
    GameObject* from = nullptr;
    if (p == ".") return currentObject_;
    if (p.starts_with("./")) {
        from = currentObject_;
        p.remove_prefix(2);
    } else if (p.starts_with("../")) {
        from = currentObject_;
        // From Root/b/c, "../../a" climbs to b, then Root, and leaves "a" to find there. Climbing
        // past a root gives null.
        while (p.starts_with("../") && from) {
            from = from->parent();
            p.remove_prefix(3);
        }
        if (!from) return nullptr;
    }
    if (from) {
        auto* t = p.empty() ? &from->transform() : from->transform().find(p);
        return t ? &t->gameObject() : nullptr;
    }
    auto slash = p.find('/');
    auto rootName = p.substr(0, slash);
    // Roots may share a name: "Root/a" tries each Root until one has the child, while plain "Root"
    // takes the first.
    for (auto* r : roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (auto* t = r->transform().find(p.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

} // namespace wm
