/*
 * A big vegetable with the prefix "corn" and no behaviour of its own.
 */
#pragma once

#include "characters/big_vegetable_controller.h"

namespace wm {

class CornController : public BigVegetableController {
public:
    CornController() : BigVegetableController("corn") {}
};

} // namespace wm
