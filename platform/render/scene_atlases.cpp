/*
 * Walks JSON depth first and collects the part before the slash of each string whose prefix the
 * caller's isAtlas accepts. A string without a slash is tried both as a template and as an
 * animation file, and the data it leads to is walked in the same way. One set of seen strings
 * serves the whole walk, so shared and circular references end.
 */
#include "platform/render/scene_atlases.h"

#include "platform/core/json_limits.h"
#include "platform/core/resources.h"
#include "platform/scene/template_library.h"

#include <cctype>

namespace wm {

namespace {

// Template and controller names are file names: no folders, no dots.
bool mayNameData(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != ' ')
            return false;
    return true;
}

class Walk {
public:
    Walk(const SceneAtlases::IsAtlas& isAtlas, const SceneAtlases::Found& found)
        : isAtlas_(isAtlas), found_(found) {}

    void visit(const nlohmann::json& j) {
        if (j.is_string()) {
            name(j.get_ref<const std::string&>());
        } else if (j.is_structured()) {
            for (auto& item : j)
                visit(item);
        }
    }

    std::set<std::string> atlases;

private:
    void name(const std::string& s) {
        // The string is marked before it is followed; two templates that name each other would
        // otherwise recurse without end.
        if (!seen_.insert(s).second) return;
        if (auto slash = s.find('/'); slash != std::string::npos) {
            std::string atlas = s.substr(0, slash);
            // "trees/oak" gives "trees", and a leading slash gives no atlas. The insert comes
            // before found_, so the callback hears of an atlas once, however many of its sprites
            // appear.
            if (slash > 0 && isAtlas_(atlas) && atlases.insert(atlas).second && found_)
                found_(atlas);
            return;
        }
        if (!mayNameData(s)) return;
        std::string why;
        if (auto t = TemplateLibrary::instance().get(s, &why)) visit(t->data);
        animation(s);
    }

    void animation(const std::string& s) {
        auto file = Resources::scenesDir() / "animations" / (s + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return;
        auto text = Resources::readText(file);
        std::string refused;
        if (text) visit(JsonLimits::parse(*text, refused));
    }

    const SceneAtlases::IsAtlas& isAtlas_;
    const SceneAtlases::Found& found_;
    std::set<std::string> seen_;
};

} // namespace

std::set<std::string> SceneAtlases::of(const nlohmann::json& data, const IsAtlas& isAtlas,
                                       const Found& found) {
    Walk walk(isAtlas, found);
    walk.visit(data);
    return std::move(walk.atlases);
}

} // namespace wm
