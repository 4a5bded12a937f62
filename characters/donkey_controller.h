/*
 * Gives the animal base the prefix "donkey" and overrides nothing.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class DonkeyController : public AnimalController {
public:
    DonkeyController() : AnimalController("donkey") {}
};

} // namespace wm
