/*
 * A big vegetable that differs from its base only in the name "tomato".
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class TomatoController : public BigVegetableController {
public:
    TomatoController() : BigVegetableController("tomato") {}
};

} // namespace wm
