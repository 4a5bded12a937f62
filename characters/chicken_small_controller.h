#pragma once

#include "characters/animal_controller.h"

namespace wm {

class ChickenSmallController : public AnimalController {
public:
    ChickenSmallController() : AnimalController("chickenSmall") {}

protected:
    // The chick has no mouth: its normal face is the two open eyes.
    void SetNormalFace() override;
};

} // namespace wm
