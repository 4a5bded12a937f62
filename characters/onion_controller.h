/*
 * Passes "onion" to the shared big vegetable base, nothing more.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class OnionController : public BigVegetableController {
public:
    OnionController() : BigVegetableController("onion") {}
};

} // namespace wm
