/*
 * Passes "pig" to the shared animal base, nothing more.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class PigController : public AnimalController {
public:
    PigController() : AnimalController("pig") {}
};

} // namespace wm
