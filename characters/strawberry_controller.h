/*
 * A big vegetable that differs from its base only in the name "strawberry".
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class StrawberryController : public BigVegetableController {
public:
    StrawberryController() : BigVegetableController("strawberry") {}
};

} // namespace wm
