/*
 * Passes the prefix "cucumber" to the big vegetable base and overrides nothing.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class CucumberController : public BigVegetableController {
public:
    CucumberController() : BigVegetableController("cucumber") {}
};

} // namespace wm
