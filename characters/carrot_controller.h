/*
 * A big vegetable set apart only by its prefix, "carrot".
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class CarrotController : public BigVegetableController {
public:
    CarrotController() : BigVegetableController("carrot") {}
};

} // namespace wm
