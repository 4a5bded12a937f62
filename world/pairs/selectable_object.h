#pragma once
// One entry of the pair game's list: a picture template and how it is shown small (in a
// container) and large (on the stage). Entries with equal pair names match. Scene data writes
// each as a record (see platform/scene/record_codec.h).

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/record_codec.h"
#include "platform/scene/template_library.h"
#include "world/pairs/selectable_type_enum.h"

#include <string>

namespace wm {

class GameObject;

struct SelectableObject {
    TemplateRef GameObj;
    float LocalScale = 1; // uniform scale of the small instance
    Vec2 Center;          // local position of the small instance inside its container
    float RoatationY = 0; // degrees about the vertical axis, small instance
    std::string PairName;
    float LocalScaleWhenBig = 0; // 0 or less: the template's own scale
    float RoatationYWhenBig = 0; // degrees about the vertical axis, large instance
    Vec2 BigObjectAdjust;        // world units added to the large instance's rest position
    Vec2 SmallObjectAdjust;      // world units added to a matched small one's end position
    SelectableTypeEnum Instantiated = SelectableTypeEnum::NotYet;
    Ref<GameObject> Instation; // the live instance, or none
};

WM_RECORD_FIELDS(SelectableObject, [](auto& r) {
    r.field("GameObj", &SelectableObject::GameObj);
    r.field("LocalScale", &SelectableObject::LocalScale);
    r.field("Center", &SelectableObject::Center);
    r.field("RoatationY", &SelectableObject::RoatationY);
    r.field("PairName", &SelectableObject::PairName);
    r.field("LocalScaleWhenBig", &SelectableObject::LocalScaleWhenBig);
    r.field("RoatationYWhenBig", &SelectableObject::RoatationYWhenBig);
    r.field("BigObjectAdjust", &SelectableObject::BigObjectAdjust);
    r.field("SmallObjectAdjust", &SelectableObject::SmallObjectAdjust);
})

} // namespace wm
