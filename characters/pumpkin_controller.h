/*
 * Passes "pumpkin" to the shared big vegetable base, nothing more.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class PumpkinController : public BigVegetableController {
public:
    PumpkinController() : BigVegetableController("pumpkin") {}
};

} // namespace wm
