/*
 * A big vegetable that hands its base the prefix "eggplant" and nothing more.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class EggplantController : public BigVegetableController {
public:
    EggplantController() : BigVegetableController("eggplant") {}
};

} // namespace wm
