#pragma once
// Where an entry of the pair game's list is at the moment.

#include "platform/scene/field_codec.h"

namespace wm {

enum class SelectableTypeEnum {
    NotYet = 0,          // off screen, free to be used
    AsBig = 1,           // the large picture
    AsSmall = 2,         // a small picture in a container
    WasInstantiated = 3, // used in a completed pair; kept out until the list is reset
};

WM_ENUM_NAMES(SelectableTypeEnum, {{"NotYet", SelectableTypeEnum::NotYet},
                                   {"AsBig", SelectableTypeEnum::AsBig},
                                   {"AsSmall", SelectableTypeEnum::AsSmall},
                                   {"WasInstantiated", SelectableTypeEnum::WasInstantiated}})

} // namespace wm
