/*
 * A big vegetable that differs from its base only in the name "watermelon".
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class WatermelonController : public BigVegetableController {
public:
    WatermelonController() : BigVegetableController("watermelon") {}
};

} // namespace wm
