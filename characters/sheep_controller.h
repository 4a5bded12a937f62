/*
 * Passes "sheep" to the shared animal base, nothing more.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class SheepController : public AnimalController {
public:
    SheepController() : AnimalController("sheep") {}
};

} // namespace wm
