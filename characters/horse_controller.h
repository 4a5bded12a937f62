/*
 * Passes "horse" to AnimalController and adds no behaviour of its own.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class HorseController : public AnimalController {
public:
    HorseController() : AnimalController("horse") {}
};

} // namespace wm
