#pragma once
// A component with a field of every type scene data can hold, for loader tests.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/template_library.h"

#include <optional>
#include <string>
#include <vector>

namespace wm::test {

enum class Mood { Calm, Happy, Sleepy };

class FieldProbe : public Component {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    std::string Title;
    Vec2 Offset;
    Vec3 Spot;
    Color Tint;
    Mood Feeling = Mood::Calm;
    std::vector<int> Steps;
    std::optional<float> Limit;
    Ref<GameObject> Target;
    Ref<FieldProbe> Buddy;
    TemplateRef Spawn;
};

} // namespace wm::test

namespace wm {
WM_ENUM_NAMES(test::Mood, {{"Calm", test::Mood::Calm},
                           {"Happy", test::Mood::Happy},
                           {"Sleepy", test::Mood::Sleepy}})
} // namespace wm
