/*
 * A big vegetable with the prefix "banana" and otherwise inherited behaviour.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class BananaController : public BigVegetableController {
public:
    BananaController() : BigVegetableController("banana") {}
};

} // namespace wm
