/*
 * Passes "rabbit" to the shared animal base, nothing more.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class RabbitController : public AnimalController {
public:
    RabbitController() : AnimalController("rabbit") {}
};

} // namespace wm
