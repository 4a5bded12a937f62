#pragma once
// Builds object trees from scene and template data. Everything is built detached and checked
// first; only a tree without errors ever reaches the world, so a broken file changes nothing.
//
// Object data: {"name", "active", "tag", "layer", "position": [x, y(, z)], "rotation": degrees,
// "scale": [x, y] or s, "turnY": degrees about the vertical axis, "components": [{"type": "Name",
// "enabled": bool, <fields>}], "children": [...], "template": "Name"}. A "template" object starts
// as a copy of that template; its other keys override (a component of a type the template has is
// merged, not added; the n-th of a type in a list merges into the n-th the object has, so an object
// may carry several). References are paths: "Root/child" from the file's roots, ".", "./child",
// "../sibling". A reference to a component may end in "#n" for the n-th of its type on that object.

#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/scene/template_library.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class LoadContext;

struct BuildResult {
    std::vector<std::shared_ptr<GameObject>> roots; // detached; empty on failure
    std::string error;                              // one line naming file and object
    bool ok() const { return error.empty(); }
};

class SceneLoader {
public:
    // A scene file: {"objects": [...]}.
    static BuildResult buildScene(const std::string& text, const std::string& file);
    static BuildResult buildTemplate(const Template& t);

    // A live copy of a template under `parent` (a scene root when null), at a world position
    // when given. Null, with one error line, when the template does not build.
    static GameObject* instantiate(const TemplateRef& t, Transform* parent = nullptr,
                                   std::optional<Vec3> worldPosition = std::nullopt);

    // Why a "tag" may not be used (empty when it may). The physics module, which knows the
    // project's tags, answers; until it does every tag passes.
    using TagCheck = std::string (*)(std::string_view tag);
    static void setTagCheck(TagCheck check);

private:
    static std::shared_ptr<GameObject> buildObject(const nlohmann::json& j, GameObject* parent,
                                                   const std::string& parentPath, LoadContext& ctx,
                                                   int depth);
    static void applyObject(const nlohmann::json& j, GameObject& o, LoadContext& ctx, int depth);
    static void applyComponent(const nlohmann::json& j, GameObject& o, LoadContext& ctx,
                               int occurrence);
};

} // namespace wm
