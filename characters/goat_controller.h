/*
 * Passes "goat" to AnimalController and adds no behaviour of its own.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class GoatController : public AnimalController {
public:
    GoatController() : AnimalController("goat") {}
};

} // namespace wm
