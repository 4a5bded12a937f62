#pragma once
// Animation controllers by name, from "scenes/animations/<Name>.json"; parsed once and kept for
// the run. Scene data names one in an Animator's "controller" field.

#include "platform/animation/animation_controller.h"
#include "platform/scene/field_codec.h"

#include <map>
#include <string>

namespace wm {

class AnimationControllerLibrary {
public:
    static AnimationControllerLibrary& instance();

    // Null, with one error line, when the file is missing or is not a controller.
    AnimationControllerRef get(const std::string& name);
    // A controller from text, under a name (tests, generated data).
    AnimationControllerRef add(const std::string& name, const std::string& jsonText);
    void clear() { cache_.clear(); }

private:
    AnimationControllerRef parse(const std::string& name, const std::string& text,
                                 const std::string& where);
    std::map<std::string, AnimationControllerRef> cache_;
};

// An animation controller by name; null for none.
template <>
struct FieldCodec<AnimationControllerRef> {
    static const char* typeName() { return "animation controller"; }
    static bool read(const Json& j, AnimationControllerRef& out, LoadContext& ctx);
};

} // namespace wm
