/*
 * Gives the big vegetable base the prefix "beetroot" and changes nothing else.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class BeetrootController : public BigVegetableController {
public:
    BeetrootController() : BigVegetableController("beetroot") {}
};

} // namespace wm
