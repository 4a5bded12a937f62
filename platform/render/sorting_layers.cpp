/*
 * Keeps the back-to-front list of layer names and turns a name into its position. The constructor
 * and load() both go through set(), which guarantees the "Default" entry that indexOf() falls back
 * on.
 */
#include "platform/render/sorting_layers.h"

#include "platform/core/log.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wm {

SortingLayers::SortingLayers() {
    set({"Background", "Default", "Foreground", "UI"});
}

void SortingLayers::set(std::vector<std::string> names) {
    // Given {"A", "B"}, the list becomes Default, A, B, with "Default" at the very back.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    names_ = std::move(names);
    warned_.clear();
}

void SortingLayers::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    auto text = Resources::readText(file);
    // Exceptions are off: malformed text gives a discarded value, which the checks below catch.
    auto j = nlohmann::json::parse(text.value_or(""), nullptr, false);
    std::vector<std::string> names;
    bool ok = !j.is_discarded() && j.is_object() && j.contains("sortingLayers") &&
              j["sortingLayers"].is_array() && !j["sortingLayers"].empty();
    for (auto& n : ok ? j["sortingLayers"] : nlohmann::json::array()) {
        if (!n.is_string() || n.get<std::string>().empty()) {
            // One bad name rejects the whole file; names gathered so far are not applied.
            ok = false;
            break;
        }
        names.push_back(n.get<std::string>());
    }
    if (!ok) {
        Log::warning("{}: expected {{\"sortingLayers\": [names...]}}; keeping the built-in layers",
                     file.string());
        return;
    }
    set(std::move(names));
}

int SortingLayers::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    if (warned_.insert(name).second)
        Log::warning("unknown sorting layer '{}'; drawing it in \"Default\"", name);
    // Recurses once at the deepest, since set() keeps "Default" in the list.
    return indexOf("Default");
}

} // namespace wm
