#pragma once
// The named sorting layers, back to front. Project data may list them in
// <scenes>/SortingLayers.json as {"sortingLayers": ["Background", "Default", ...]}; without the
// file the game's own list applies. "Default" is always there.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace wm {

class SortingLayers {
public:
    SortingLayers();

    // Replaces the list with the file's; keeps the current one (with a warning) when the file
    // exists but is broken. A missing file is not an error.
    void load(const std::filesystem::path& file);
    void set(std::vector<std::string> names);

    const std::vector<std::string>& names() const { return names_; }
    // Position back to front; an unknown name warns once and sorts as "Default".
    int indexOf(const std::string& name) const;

private:
    std::vector<std::string> names_;
    mutable std::set<std::string> warned_;
};

} // namespace wm
