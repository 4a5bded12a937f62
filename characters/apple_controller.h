/*
 * A big vegetable that adds only its prefix, "apple".
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class AppleController : public BigVegetableController {
public:
    AppleController() : BigVegetableController("apple") {}
};

} // namespace wm
