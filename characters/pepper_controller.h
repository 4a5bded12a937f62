/*
 * Passes "pepper" to the shared big vegetable base, nothing more.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class PepperController : public BigVegetableController {
public:
    PepperController() : BigVegetableController("pepper") {}
};

} // namespace wm
