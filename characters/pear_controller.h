/*
 * Passes "pear" to the shared big vegetable base, nothing more.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class PearController : public BigVegetableController {
public:
    PearController() : BigVegetableController("pear") {}
};

} // namespace wm
