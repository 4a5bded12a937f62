#pragma once
// The atlases a scene's data needs: every "atlas/sprite" string in it and in everything it names
// that holds more data, transitively: templates (a "template" key, or a field naming one, as a
// dispatcher's) and animation controllers (their sprite tracks). Strings are matched against the
// resources that exist, so no list of sprite fields is kept beside the components.

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace wm {

class SceneAtlases {
public:
    // Whether an atlas of that name exists.
    using IsAtlas = std::function<bool(const std::string&)>;

    // Told each atlas as the walk first meets it, so its decoding can begin before the walk ends.
    using Found = std::function<void(const std::string&)>;

    static std::set<std::string> of(const nlohmann::json& data, const IsAtlas& isAtlas,
                                    const Found& found = {});
};

} // namespace wm
